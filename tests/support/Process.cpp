#include "support/Process.h"
