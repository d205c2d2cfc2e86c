// The FFT module's entry point: FFTW's real transform.

#include "platform/controls/FftModule.h"
#include "platform/modules/ModuleStamp.h"

#include <fftw3.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

struct FftPlan {
    // FFTW_ESTIMATE makes the plan without timing trial transforms; the plan is bound to these two
    // buffers, so Magnitudes copies into input and reads output.
    explicit FftPlan(int n)
        : input(fftwf_alloc_real(n))
        , output(fftwf_alloc_complex(n / 2 + 1))
        , plan(fftwf_plan_dft_r2c_1d(n, input, output, FFTW_ESTIMATE))
    {
    }
    // The plan is destroyed before the buffers it refers to are freed.
    ~FftPlan()
    {
        fftwf_destroy_plan(plan);
        fftwf_free(output);
        fftwf_free(input);
    }
    // Copying is deleted so that each buffer and plan is freed only once.
    FftPlan(const FftPlan&) = delete;
    FftPlan& operator=(const FftPlan&) = delete;

    float* input;
    fftwf_complex* output;
    fftwf_plan plan;
};

FftPlan& PlanFor(int size)
{
    // Plans are kept per size for the life of the program and reused on every later call of that
    // size.
    static std::map<int, std::unique_ptr<FftPlan>> plans;
    std::unique_ptr<FftPlan>& plan = plans[size];
    if (!plan)
        plan = std::make_unique<FftPlan>(size);
    return *plan;
}

void Magnitudes(const float* samples, int size, float* magnitudes)
{
    FftPlan& fft = PlanFor(size);
    std::copy(samples, samples + size, fft.input);
    fftwf_execute(fft.plan);
    // size / 2 + 1 values are written, so the caller's buffer has to hold that many.
    for (int k = 0; k <= size / 2; ++k)
        magnitudes[k] = std::hypot(fft.output[k][0], fft.output[k][1]);
}

const FftModuleEntries Entries{Magnitudes};

}

TUNEMILL_MODULE_TABLE(fft, Entries)
