#pragma once
// What a process runs beside its windows while its Session lives (the
// automation endpoint). The Session stops it before any window goes.

namespace rz::ui::detail {

class Service {
 public:
  virtual ~Service() = default;
  virtual void stop() = 0;
};

}  // namespace rz::ui::detail
