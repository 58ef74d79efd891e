#pragma once
// Notifications left in the driver's mailbox by an earlier request whose
// caller stopped during its wait (a scan, a link-test frame) would be taken
// for the answer to the next request: a scan would show the stations of the
// one before, a name request the name of whoever answered last. The mailbox
// hands each notification out once, oldest first, so whatever is queued
// before a request goes out is not its answer; it is read and dropped.

namespace rz::api {

// Reads at most this many before giving up, so a card that keeps posting
// cannot hold the caller.
inline constexpr int kMaxStaleNotices = 64;

// Drops the notifications queued on the connection that is open. Plain
// driver reads: they leave no trace lines, and a failed read ends the
// drain quietly (the request that follows reports the connection's state).
void drop_stale_notices();

}  // namespace rz::api
