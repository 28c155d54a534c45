#include "engine/app_exception.h"
