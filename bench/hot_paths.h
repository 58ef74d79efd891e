#pragma once
// The hot paths of rz_bench_hot. Each run_* sets its path up, calls the
// path's loop function rz_hot_* (C names, never inlined, so that callgrind
// can collect just that function) with the count, and tears down. A loop
// function may also run once during the set-up; counts per iteration come
// from two runs of different counts (scripts/bench.sh), so whatever happens
// once drops out.

namespace rz::bench {

void run_map_path_missing(int n);
void run_rzlog_off(int n);
void run_device_call(int n);
void run_adapter_get_held(int n);
void run_rzchannelget_held(int n);
void run_rzchannelget_temporary(int n);
void run_registry_query_value(int n);
void run_reg_read_number(int n);
void run_registry_set_value(int n);
void run_bus_publish(int n);
void run_site_monitor_merge(int n);
void run_full_repaint(int n);

}  // namespace rz::bench
