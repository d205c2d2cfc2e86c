#pragma once
// The copy tests' input: 2.5 s of a ramp at 8,000 Hz mono, so that blocks
// of 8,000 frames end with a short one.

#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

inline QString RampWav(const QString& name)
{
    std::vector<short> samples(20000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(i * 7 % 30000 - 15000);
    const QString path = HomeFile(name);
    EXPECT_TRUE(WriteMonoWav(path, samples));
    return path;
}
