/*
 * Defines the shared record; its member initializers supply the zero start.
 */
#include "RunState.h"

TRunState RunState;
