// Zeroes memory that held credentials (a login record, a password field) in a
// way the compiler does not drop as a dead store.
#pragma once

#include <cstddef>

void WipeSecret(void* data, std::size_t size);
