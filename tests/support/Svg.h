// Tests of SVG pictures skip in a build that reads none (the Windows one has no SVG renderer).
#pragma once

#include <gtest/gtest.h>
#include <string_view>

#ifdef IZPIT_TESTS_WITHOUT_SVG
#define IZPIT_SKIP_WITHOUT_SVG() GTEST_SKIP() << "this build reads no SVG pictures"
#else
#define IZPIT_SKIP_WITHOUT_SVG() (void)0
#endif

// For a row of a table of cases: skips the rows whose name speaks of SVG.
#define IZPIT_SKIP_SVG_ROW(name)                                                                             \
    do {                                                                                                     \
        if (std::string_view(name).find("Svg") != std::string_view::npos) IZPIT_SKIP_WITHOUT_SVG();          \
    } while (false)
