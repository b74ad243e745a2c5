/*
 * Declares struct High, which holds one Low by value and so needs Low's full definition.
 */
#pragma once

#include "Low.h"

struct High { Low low; };
