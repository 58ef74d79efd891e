#pragma once
// The status page's pictures: a laptop (this station, or a peer), radio
// waves in two sizes, and an access point.

#include "platform/ui/bitmap.h"

namespace rz::monitor {

inline constexpr int kPagePictureSize = 16;

inline constexpr rz::ui::IconArt kLaptopArt{
    16, 16, "k:202020 b:2050b0 l:6090e0 w:d8e8ff g:b0b0b0 d:606060 s:e8e8e8 .:00000000",
    "................\n"
    "..kkkkkkkkkkkk..\n"
    "..kwlbbbbbbbbk..\n"
    "..klbbbbbbbbbk..\n"
    "..kbbbbbbbbbbk..\n"
    "..kbbbbbbbbbbk..\n"
    "..kbbbbbbbbbbk..\n"
    "..kbbbbbbbbbbk..\n"
    "..kkkkkkkkkkkk..\n"
    ".kssssssssssssk.\n"
    ".ksdsdsdsdsdssk.\n"
    "kssdsdsdsdsdsssk\n"
    "ksssddddddddsssk\n"
    "kggggggggggggggk\n"
    ".kkkkkkkkkkkkkk.\n"
    "................\n"};

inline constexpr rz::ui::IconArt kAccessPointArt{
    16, 16, "k:202020 a:404040 w:f4f4f4 s:c8c8c8 d:8c8c8c g:10c030 y:f0b000 .:00000000",
    "...a........a...\n"
    "...a........a...\n"
    "...a........a...\n"
    "...a........a...\n"
    "...a........a...\n"
    "...a........a...\n"
    "..kkkkkkkkkkkk..\n"
    ".kwwwwwwwwwwwwk.\n"
    "kwssssssssssssdk\n"
    "kwsgsgsyssssssdk\n"
    "kwssssssssssssdk\n"
    "kwsddddddddddsdk\n"
    "kdddddddddddddkk\n"
    ".kkkkkkkkkkkkkk.\n"
    "..kk........kk..\n"
    "................\n"};

// Green arcs spreading to the right from the left middle: two small arcs,
// or three reaching the far edge.
rz::ui::Bitmap draw_small_waves();
rz::ui::Bitmap draw_large_waves();

}  // namespace rz::monitor
