// Time scale of the emulated device: every wait it makes lasts its nominal
// time multiplied by the scale, so tests can run long time-outs quickly.
#pragma once

class EmulatedTime
{
public:
    static void SetScale(double scale);
    static double Scale();
    // Sleeps for milliseconds * scale (nothing for zero or negative times).
    static void Wait(int milliseconds);
};
