#pragma once
// Result values of the status model. Every operation of its interfaces
// returns one of these; the values are the platform's and callers compare
// them exactly.

#include <cstdint>

namespace rz::model {

using HResult = std::int32_t;

inline constexpr HResult S_OK = 0;
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001u);
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_PENDING = static_cast<HResult>(0x8000000Au);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);

}  // namespace rz::model
