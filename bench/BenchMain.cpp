// Shared main of the benchmarks: a QApplication on a real X display (a
// private Xvfb where the session has none), so that windows map and paint as
// a user's would; Qt's offscreen platform only where no X server is at hand.
#include "BenchSupport.h"

#include "app/DisplayConnection.h"

#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char** argv)
{
    const bool display = EnsureXDisplay();
    if (!display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The display connection the program itself makes.
    PrepareDisplayConnection();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
