#pragma once

#include <cstdint>

// Input/output result codes carried in answers and script results, with the
// numbers the terminal's loader uses.
namespace IoResult {
constexpr uint8_t Ok = 0;
constexpr uint8_t FileNotFound = 2;
constexpr uint8_t PathNotFound = 3;
constexpr uint8_t AccessDenied = 5;
constexpr uint8_t InvalidDrive = 15;
constexpr uint8_t NoMoreFiles = 18;
constexpr uint8_t DiskRead = 100;
constexpr uint8_t DiskWrite = 101;
constexpr uint8_t FileNotOpen = 103;
} // namespace IoResult
