// SPDX-License-Identifier: MIT
// Everything a program written on the dialog framework uses.
#pragma once

#include "zel/platform/application.h"
#include "zel/platform/controls.h"
#include "zel/platform/dialog.h"
#include "zel/platform/entry.h"
#include "zel/platform/frame.h"
#include "zel/platform/module.h"
#include "zel/platform/window.h"
