// The pixel word that the colouring makes, the picture window shows and the image files write.
#pragma once

#include <cstdint>

// 0x00RRGGBB; stored little-endian it is a 32-bit BI_RGB bitmap pixel. Black is 0.
using PackedPixel = std::uint32_t;
