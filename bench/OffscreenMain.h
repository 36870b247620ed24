#pragma once
// The main of a benchmark program whose widgets need an application: Qt's offscreen
// platform (unless another is asked for), then the benchmarks.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

inline int RunBenchmarksOffscreen(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
