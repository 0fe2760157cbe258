// The window set plus QtTest, compiled once for every test executable.
#pragma once

#include "qv_pch_gui.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
