#pragma once

// Marks what the shared library publishes; everything else stays hidden.
#if defined(__GNUC__)
#define OUTPUTKELO_API __attribute__((visibility("default")))
#else
#define OUTPUTKELO_API
#endif
