#pragma once

#include "Application.h"

#include <QtTest>

// QTEST_MAIN with the programs' own application object: an exception that escapes a handler in a
// window test is shown and survived as it is in the programs, where the test can read the message.
#define SURBELAN_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        platform::Application app(argc, argv);                                                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
