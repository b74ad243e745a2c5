/*
 * Defines CORVANE_EXPORT, which gives symbols default visibility while building and expands to
 * nothing otherwise.
 */
#pragma once

#if defined(CORVANE_BUILDING)
#define CORVANE_EXPORT __attribute__((visibility("default")))
#else
#define CORVANE_EXPORT
#endif
