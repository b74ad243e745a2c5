#include "Low.h"
#include <string>
