// The window set again, compiled with the tests' lighter debug information, and QtTest,
// whose headers every test includes (the tests compile without the per-folder macros of
// Qt's own Qt Test target, qv_qttest, so one header set serves them all).
#pragma once

#include "qv_pch_gui.h"

#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
