#pragma once
// Notifications the card queued before an engine starts listening answer
// someone else's request: a scan another program stopped during its wait,
// the test frames of a link test cut short, the name request of the
// access-point-name provider just taken off the bus. Counted, they would
// list a station that is gone for as long as the Site Monitor stays open,
// or add answers to a link test that it never asked for. The mailbox hands
// each notification out once, oldest first, so an engine has the agent
// drain it just before it subscribes to notices: what reaches it then was
// posted after it began.

#include <cstdint>

#include "monitor/model/adapter_access.h"

namespace rz::model {

// Has the agent poll the mailbox now and takes the queued notices of
// record_type out of its queue (answers 0x0822: those with the tag of the
// monitor's own frames, 0). Call it before the caller subscribes to notices:
// the poll publishes what it drains to the sinks that listen already, so
// the status page's name provider still gets its answer, and the caller
// nothing. Bounded: a card that keeps posting cannot hold the UI thread.
void DropStaleNotices(AdapterAccess* agent, std::uint16_t record_type);

}  // namespace rz::model
