// The window set again, compiled with the tests' lighter debug information. QtTest stays
// out: its headers test QT_TESTCASE_BUILDDIR, which Qt defines per test folder, and a
// header set that looks at it could serve the tests of one folder only.
#pragma once

#include "qv_pch_gui.h"

#include <QTemporaryDir>
