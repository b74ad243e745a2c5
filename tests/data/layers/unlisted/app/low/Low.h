/*
 * Declares an empty struct Low, guarded against repeated inclusion.
 */
#pragma once

struct Low {};
