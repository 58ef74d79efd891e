// Activating the current profile: its settings become the driver's
// configuration in the driver parameter key (one registry transaction, the
// last activation wins), and the card is configured with them through the
// library's own exported calls. The card steps are traced like any call, but
// their results do not change the outcome: the driver reads its key when it
// loads anyway. A key that cannot be written is the one failure reported.

#include <cstdint>

#include "api/call_frame.h"
#include "api/export_table.h"
#include "platform/text/wide_string.h"
#include "wire/keycodec/key_codec.h"
#include "api/profiles/profile_state.h"
#include "api/profiles/store_transaction.h"
#include "rzapi.h"

using rz::api::CallFrame;
using namespace rz::profiles;
using namespace rz::profiles::api;

namespace {

// The stored text and its terminator, as the driver receives it.
constexpr std::uint32_t kStoredTextBytes = rz::keycodec::kStoredTextLength + 1;

bool any_network(const char16_t* ssid) {
  const std::u16string_view s(ssid);
  return s == u"ANY" || s == u"any";
}

void configure_card(recRezonInfo& rec) {
  if (RZConnect() != RZ_SUCCESS) return;
  RZChannelSet(static_cast<std::int32_t>(rec.dwOwnChannel));
  RZCreateIBSSSet(static_cast<std::int32_t>(rec.dwCreateIBSS));
  // The scrambled stored text, not the keys: the driver decodes it itself.
  std::uint8_t stored[kStoredTextBytes];
  for (std::uint32_t i = 0; i < kStoredTextBytes; ++i)
    stored[i] = static_cast<std::uint8_t>(rec.szEncryption[i] & 0xFF);
  RZEncryptionSet(stored, kStoredTextBytes);
  // "ANY" asks for any network, which the card expresses as an empty name.
  if (any_network(rec.szDesiredSSID)) rec.szDesiredSSID[0] = 0;
  RZDesiredSSIDSet(rec.szDesiredSSID,
                   static_cast<std::uint32_t>(rz::text::wlen(rec.szDesiredSSID)));
  RZPortTypeSet(static_cast<std::int32_t>(rec.dwPortType));
  RZPMEnabledSet(static_cast<std::int32_t>(rec.dwPMEnabled));
  RZRadioStatusSet(static_cast<std::int32_t>(rec.dwDriverEnable));
  RZApply();
  RZDisconnect();
}

}  // namespace

extern "C" RZRESULT RZActiveProfileSet(std::uint32_t* Val) {
  const CallFrame frame("RZActiveProfileSet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // The card follows the driver key: when the key cannot be written, the
  // card is left as it is too.
  if (const StoreOutcome out = store_active_configuration(); out.code != RZ_SUCCESS) {
    return frame.leave(out.code, out.check);
  }
  configure_card(state().rec);
  *Val = kNoProfile;
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZActiveProfileSet)
