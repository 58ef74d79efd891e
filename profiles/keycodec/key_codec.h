#pragma once
// Moved to wire/keycodec/; this forward goes once profiles/ includes it there.
#include "wire/keycodec/key_codec.h"
