#pragma once

// Text is the lowest layer: this include of a layer above it is what the check must refuse.
#include "rebase/Records.h"
