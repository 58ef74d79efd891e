// Hot paths of the calls: the trace line with tracing off, the
// device-control call, a record read through the channel and through the
// library, and registry value reads and writes.

#include <cstdint>

#include "bench/hot_paths.h"
#include "driver/adapter_context.h"
#include "driver/ltv.h"
#include "driver/requests.h"
#include "platform/device/device.h"
#include "platform/os/device_root.h"
#include "platform/registry/registry.h"
#include "regaccess/reg_access.h"
#include "rzapi.h"
#include "wire/request_block.h"

// C linkage keeps each symbol as written, so it begins with rz_hot_ and callgrind's name pattern
// matches it; a mangled C++ name would begin otherwise.
#define RZ_HOT extern "C" [[gnu::noinline]]

namespace {

constexpr char16_t kKey[] = u"Software\\Wireless LAN\\Driver";
constexpr char16_t kValue[] = u"ZP_LOAD";

struct DeviceCall {
  rz::device::Handle h;
  rz::wire::RequestBlock* block;
};

}  // namespace

RZ_HOT void rz_hot_map_path_missing(int n) {
  for (int i = 0; i < n; ++i) rz::os::map_path(u"rzlog.txt");
}

RZ_HOT void rz_hot_rzlog_off(int n) {
  for (int i = 0; i < n; ++i) RZLog(u"x");
}

RZ_HOT void rz_hot_device_call(DeviceCall* c, int n) {
  std::uint32_t header = rz::wire::kHeaderWord, returned = 0;
  for (int i = 0; i < n; ++i) {
    // The block is also the output buffer of the call, so the request fields are filled in again
    // before each pass.
    c->block->status = 0;
    c->block->command = rz::wire::kCmdGetRecord;
    c->block->length = 2;
    c->block->type = 0xFC03;
    rz::device::io_control(c->h, rz::wire::kControlCode, &header, 4, c->block, rz::wire::kBlockSize,
                           &returned);
  }
}

RZ_HOT void rz_hot_adapter_get_held(rz::driver::AdapterContext* ctx, int n) {
  rz::driver::LtvBuffer<1> record(0xFC03);
  for (int i = 0; i < n; ++i) {
    // Set on each pass so that the requests start alike, whatever the last reply left in the
    // record.
    record.head.length = 2;
    rz::driver::adapter_get(ctx, record.ltv());
  }
}

RZ_HOT void rz_hot_rzchannelget(int n) {
  std::int32_t channel = 0;
  for (int i = 0; i < n; ++i) RZChannelGet(&channel);
}

RZ_HOT void rz_hot_registry_query_value(rz::reg::HKey key, int n) {
  std::uint32_t value = 0, type = 0, size = 0;
  for (int i = 0; i < n; ++i) {
    // The room in value, 4 bytes. query_value takes size by pointer and can change it, so it is
    // set again for each call.
    size = sizeof value;
    rz::reg::query_value(key, kValue, &type, reinterpret_cast<std::uint8_t*>(&value), &size);
  }
}

RZ_HOT void rz_hot_reg_read_number(int n) {
  std::uint32_t value = 0;
  for (int i = 0; i < n; ++i) rz::regaccess::reg_read_number(rz::reg::kLocalMachine, kKey, kValue, &value);
}

RZ_HOT void rz_hot_registry_set_value(rz::reg::HKey key, int n) {
  // Each pass stores a number different from the one before: n = 3 writes 0, 1, 2 over the 1 left
  // by open_value_key.
  for (std::uint32_t v = 0; v < static_cast<std::uint32_t>(n); ++v) {
    rz::reg::set_value(key, kValue, rz::reg::kDword, reinterpret_cast<const std::uint8_t*>(&v), sizeof v);
  }
}

namespace rz::bench {
namespace {

// Makes the key and stores 1 under kValue, so that the read loops find a value and do not time a
// miss. The caller must close the returned key.
rz::reg::HKey open_value_key() {
  rz::reg::reset();
  rz::reg::HKey key = 0;
  std::uint32_t disposition = 0;
  rz::reg::create_key(rz::reg::kLocalMachine, kKey, rz::reg::kAllAccess, &key, &disposition);
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kKey, kValue, 1);
  return key;
}

}  // namespace

void run_map_path_missing(int n) {
  rz::os::map_path(u"rzlog.txt");  // the folder read once, as in a running program
  rz_hot_map_path_missing(n);
}

void run_rzlog_off(int n) {
  RZLog(u"x");
  rz_hot_rzlog_off(n);
}

void run_device_call(int n) {
  static rz::wire::RequestBlock block{};
  DeviceCall c{rz::device::open(u"UIL0:", rz::device::kGenericRead,
                                rz::device::kShareRead | rz::device::kShareWrite,
                                rz::device::kOpenExisting),
               &block};
  std::uint32_t header = rz::wire::kHeaderWord, returned = 0;
  // The connect goes out before the loop turns the same block into get-record requests; its type
  // stays 0 from the zero initialisation.
  block.command = rz::wire::kCmdConnect;
  block.length = 2;
  rz::device::io_control(c.h, rz::wire::kControlCode, &header, 4, &block, sizeof block, &returned);
  rz_hot_device_call(&c, n);
  rz::device::close(c.h);
}

void run_adapter_get_held(int n) {
  rz::driver::AdapterContext* ctx = nullptr;
  rz::driver::adapter_open(u"", u"ZEB", &ctx);
  rz_hot_adapter_get_held(ctx, n);
  // Disconnecting needs a context; adapter_close takes the address of the pointer and is called
  // either way.
  if (ctx) rz::driver::adapter_disconnect(ctx);
  rz::driver::adapter_close(&ctx);
}

void run_rzchannelget_held(int n) {
  RZConnect();
  // This call is collected too, being in the same function: a COUNT of 1000 gives 1001 calls and
  // 2000 gives 2001, and the difference is still 1000.
  rz_hot_rzchannelget(1);
  rz_hot_rzchannelget(n);
  RZDisconnect();
}

// There is no RZConnect here, unlike in run_rzchannelget_held, so the calls start without a
// connection made by the set-up.
void run_rzchannelget_temporary(int n) {
  rz_hot_rzchannelget(n);
}

void run_registry_query_value(int n) {
  const rz::reg::HKey key = open_value_key();
  rz_hot_registry_query_value(key, n);
  rz::reg::close_key(key);
}

void run_reg_read_number(int n) {
  // The open key is not needed: reg_read_number goes by root and path, and the stored value stays
  // after the close.
  rz::reg::close_key(open_value_key());
  rz_hot_reg_read_number(n);
}

void run_registry_set_value(int n) {
  const rz::reg::HKey key = open_value_key();
  rz_hot_registry_set_value(key, n);
  rz::reg::close_key(key);
}

}  // namespace rz::bench
