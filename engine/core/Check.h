#pragma once
// LH_CHECK: a check at an API edge. A failed check logs the message with its place and
// the caller carries on safely (it returns what the macro's third form gives).

#include "engine/core/Log.h"

#define LH_CHECK(cond, msg)                                                        \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      ::lh::log::error("{}:{}: check failed: {} ({})", __FILE__, __LINE__, msg, #cond); \
      return;                                                                      \
    }                                                                              \
  } while (0)

#define LH_CHECK_RETURN(cond, msg, value)                                          \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      ::lh::log::error("{}:{}: check failed: {} ({})", __FILE__, __LINE__, msg, #cond); \
      return value;                                                                \
    }                                                                              \
  } while (0)
