/*
 * Defines the one shared run record, zeroed by its member initializers.
 */
#include "logic/RunState.h"

TRunState RunState;
