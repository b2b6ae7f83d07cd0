#pragma once

// Included by every test: GoogleTest, printers for Qt types and the shared fakes and helpers.

#include "support/FakeClock.h"
#include "support/FakeScheduler.h"
#include "support/QtPrinters.h"
#include "support/TestTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
