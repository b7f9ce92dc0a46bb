// Records that pass through device SDK calls with a fixed byte layout.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 4)

// Answer of the intelligent-capability query (1828 bytes).
struct IntelliCapsRecord {
    uint32_t size;          // 1828
    int32_t countA;
    int32_t valuesA[64];
    int32_t b1, b2, b3;
    uint32_t b4;
    int32_t countC;
    int32_t valuesC[64];
    int32_t valuesD[256];
    int32_t countD;         // follows its array
    int32_t countE;
    int32_t valuesE[64];
};
static_assert(sizeof(IntelliCapsRecord) == 1828, "IntelliCapsRecord layout");
static_assert(offsetof(IntelliCapsRecord, b1) == 264, "IntelliCapsRecord layout");
static_assert(offsetof(IntelliCapsRecord, countC) == 280, "IntelliCapsRecord layout");
static_assert(offsetof(IntelliCapsRecord, valuesD) == 540, "IntelliCapsRecord layout");
static_assert(offsetof(IntelliCapsRecord, countD) == 1564, "IntelliCapsRecord layout");
static_assert(offsetof(IntelliCapsRecord, valuesE) == 1572, "IntelliCapsRecord layout");

// "devVideoAnalyse.testCalibrateWithScreenPoints": a staff's end points in
// the 8192-based picture space and its kind (0 horizontal, 1 vertical); the
// reply carries its real length in metres.
struct CalibrateTestInput {
    uint32_t size;          // 16
    int16_t x1, y1, x2, y2;
    int32_t kind;
};
static_assert(sizeof(CalibrateTestInput) == 16, "CalibrateTestInput layout");
struct CalibrateTestOutput {
    uint32_t size;          // 16
    int32_t reserved;
    double length;
};
static_assert(sizeof(CalibrateTestOutput) == 16, "CalibrateTestOutput layout");
static_assert(offsetof(CalibrateTestOutput, length) == 8, "CalibrateTestOutput layout");

// A pair of 16-bit points, as the tracker methods carry them (12 bytes).
struct TrackerPointPair {
    uint32_t size;          // 12
    int16_t firstX, firstY, secondX, secondY;
};
static_assert(sizeof(TrackerPointPair) == 12, "TrackerPointPair layout");
static_assert(offsetof(TrackerPointPair, firstX) == 4, "TrackerPointPair layout");
static_assert(offsetof(TrackerPointPair, secondY) == 10, "TrackerPointPair layout");

// All calibration points of a master-slave pair (3080 bytes).
struct CalibPointsRecord {
    uint32_t size;          // 3080
    int32_t count;
    TrackerPointPair points[256];
};
static_assert(sizeof(CalibPointsRecord) == 3080, "CalibPointsRecord layout");
static_assert(offsetof(CalibPointsRecord, points) == 8, "CalibPointsRecord layout");

#pragma pack(pop)

// MediaFileRecord (29024 bytes) is defined with the file queries.
#include "MediaFileRecord.h"
