#pragma once
// The ids the end-to-end tests meet when they run the card emulator: its
// card, the stations of the default scenario (scenarios/default.json, also
// rzcardd's built-in default) and the link test scenario's peers
// (scenarios/link_test.json). An address comes in the three spellings the
// tests use: bytes, colons (what "rzcardd ctl" takes) and dashes (what
// rzctl prints).

#include <cstdint>

namespace rz::testing::scenario {

struct Station {
  std::uint8_t mac[6];
  const char* colons;
  const char* dashes;
  const char* ssid;
  const char* name;
  std::uint16_t channel;
};

// The card.
inline constexpr std::uint8_t kCardMac[6] = {0x02, 0x52, 0x5A, 0x00, 0x00, 0x01};
inline constexpr char kCardMacText[] = "02-52-5a-00-00-01";
inline constexpr char kCardSerial[] = "RZ525A000001";

// The default scenario's networks: the card joins kNetwork at kLobby.
inline constexpr char kNetwork[] = "RZNET";
inline constexpr char kEncryptedNetwork[] = "Harbor";
inline constexpr char kPeerNetwork[] = "Ursa-Net";

inline constexpr Station kLobby = {
    {0x02, 0x52, 0x5A, 0x10, 0x00, 0x01}, "02:52:5a:10:00:01", "02-52-5a-10-00-01", kNetwork, "Lobby", 1};
inline constexpr Station kLab = {
    {0x02, 0x52, 0x5A, 0x10, 0x00, 0x02}, "02:52:5a:10:00:02", "02-52-5a-10-00-02", kNetwork, "Lab", 6};
inline constexpr Station kHarborGate = {{0x02, 0x52, 0x5A, 0x20, 0x00, 0x01},
                                        "02:52:5a:20:00:01",
                                        "02-52-5a-20-00-01",
                                        kEncryptedNetwork,
                                        "Harbor Gate",
                                        11};
inline constexpr Station kUrsa = {
    {0x02, 0x52, 0x5A, 0x30, 0x00, 0x01}, "02:52:5a:30:00:01", "02-52-5a-30-00-01", kPeerNetwork, "Ursa", 1};

// The link test scenario adds peers beside kUrsa.
inline constexpr Station kVega = {
    {0x02, 0x52, 0x5A, 0x30, 0x00, 0x02}, "02:52:5a:30:00:02", "02-52-5a-30-00-02", kPeerNetwork, "Vega", 1};
// Answers at 2 Mbit/s, hears at 5.5.
inline constexpr Station kLyra = {
    {0x02, 0x52, 0x5A, 0x30, 0x00, 0x03}, "02:52:5a:30:00:03", "02-52-5a-30-00-03", kPeerNetwork, "Lyra", 1};
// Leaves 30 in 100 test frames unanswered.
inline constexpr Station kOrion = {
    {0x02, 0x52, 0x5A, 0x30, 0x00, 0x04}, "02:52:5a:30:00:04", "02-52-5a-30-00-04", kPeerNetwork, "Orion", 1};

}  // namespace rz::testing::scenario
