#pragma once
// AdapterInfo (type 2): the driver's readiness and the card's identity.
// State 0: ready (radio status flags say so); 1: the driver answered but is
// not ready or is incompatible (errorCode 65); 2: no adapter access, or the
// radio status could not be read.

#include <cstdint>

#include "monitor/model/item_base.h"

namespace rz::model {

class AdapterInfo : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kAdapterInfo;
  // The low half of errorCode (65 for an incompatible driver).
  virtual HResult GetErrorCode(std::uint16_t* code) = 0;
  // The first 8 bytes of the radio status data as text; size at least 9.
  virtual HResult GetDriverName(char16_t* text, std::uint32_t size) = 0;
  // The vendor named by the card profile; empty text and E_FAIL for an index
  // outside the vendor table.
  virtual HResult GetManufacturer(char16_t* text, std::uint32_t size) = 0;
  // Card profile data word 1: bit 0 encryption, bit 1 128-bit keys.
  virtual HResult GetCardFeatures(std::uint16_t* features) = 0;
  // Card profile data word 2: supported rate bits.
  virtual HResult GetCardRates(std::uint16_t* rates) = 0;
  virtual HResult GetDriverMajor(std::uint16_t* v) = 0;
  virtual HResult GetDriverMinor(std::uint16_t* v) = 0;
  virtual HResult GetPrimaryMajor(std::uint16_t* v) = 0;
  virtual HResult GetPrimaryMinor(std::uint16_t* v) = 0;
  virtual HResult GetStationMajor(std::uint16_t* v) = 0;
  virtual HResult GetStationMinor(std::uint16_t* v) = 0;
  // Fields of the radio status record kept as the driver gives them
  // (offsets from the start of the record, length word at 0).
  virtual HResult GetStatusNibble15(std::uint16_t* v) = 0;  // low 4 bits of byte 15
  virtual HResult GetStatusNibble14(std::uint16_t* v) = 0;  // low 4 bits of byte 14
  virtual HResult GetStatusWord16(std::uint16_t* v) = 0;
  virtual HResult GetStatusWord18(std::uint16_t* v) = 0;
  virtual HResult GetStatusWord20(std::uint16_t* v) = 0;
  virtual HResult GetStatusWord22(std::uint16_t* v) = 0;
  virtual HResult GetStatusWord24(std::uint16_t* v) = 0;  // the readiness flags
  virtual HResult GetStatusWord26(std::uint16_t* v) = 0;
  virtual HResult GetStatusLong28(std::uint32_t* v) = 0;
  // The card's own address: at most size bytes, at most 6.
  virtual HResult GetOwnAddress(std::uint8_t* address, std::uint32_t size) = 0;
};

class AdapterInfoItem final : public ItemBase<AdapterInfo> {
 public:
  AdapterInfoItem() : ItemBase(kTypeId) {}

  HResult GetErrorCode(std::uint16_t* code) override;
  HResult GetDriverName(char16_t* text, std::uint32_t size) override;
  HResult GetManufacturer(char16_t* text, std::uint32_t size) override;
  HResult GetCardFeatures(std::uint16_t* v) override { return word(card_profile_, 4 + 2, v); }
  HResult GetCardRates(std::uint16_t* v) override { return word(card_profile_, 4 + 4, v); }
  HResult GetDriverMajor(std::uint16_t* v) override { return word(driver_id_, 8, v); }
  HResult GetDriverMinor(std::uint16_t* v) override { return word(driver_id_, 10, v); }
  HResult GetPrimaryMajor(std::uint16_t* v) override { return word(primary_id_, 8, v); }
  HResult GetPrimaryMinor(std::uint16_t* v) override { return word(primary_id_, 10, v); }
  HResult GetStationMajor(std::uint16_t* v) override { return word(station_id_, 8, v); }
  HResult GetStationMinor(std::uint16_t* v) override { return word(station_id_, 10, v); }
  HResult GetStatusNibble15(std::uint16_t* v) override { return nibble(15, v); }
  HResult GetStatusNibble14(std::uint16_t* v) override { return nibble(14, v); }
  HResult GetStatusWord16(std::uint16_t* v) override { return word(radio_status_, 16, v); }
  HResult GetStatusWord18(std::uint16_t* v) override { return word(radio_status_, 18, v); }
  HResult GetStatusWord20(std::uint16_t* v) override { return word(radio_status_, 20, v); }
  HResult GetStatusWord22(std::uint16_t* v) override { return word(radio_status_, 22, v); }
  HResult GetStatusWord24(std::uint16_t* v) override { return word(radio_status_, 24, v); }
  HResult GetStatusWord26(std::uint16_t* v) override { return word(radio_status_, 26, v); }
  HResult GetStatusLong28(std::uint32_t* v) override;
  HResult GetOwnAddress(std::uint8_t* address, std::uint32_t size) override;

  // Record copies, in the order the provider reads them.
  std::uint8_t radio_status_[32] = {};  // 0x0825
  std::uint8_t driver_id_[12] = {};     // 0x0826
  std::uint8_t primary_id_[12] = {};    // 0xFD02
  std::uint8_t station_id_[12] = {};    // 0xFD20
  std::uint8_t own_address_[10] = {};   // 0xFC01
  std::int32_t error_code_ = 0;
  std::uint8_t card_profile_[10] = {};  // 0xFD14

 private:
  static HResult word(const std::uint8_t* record, std::size_t offset, std::uint16_t* v);
  HResult nibble(std::size_t offset, std::uint16_t* v) const;
};

}  // namespace rz::model
