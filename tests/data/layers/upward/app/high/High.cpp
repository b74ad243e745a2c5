#include "High.h"
#include "Low.h"
#include <vector>
#include "High.moc"
