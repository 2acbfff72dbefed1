// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The row kernels' tables, one per instruction-set level, and the choice of the one in use: made
// once, while the library is loaded, from the processor's features.

#include "rowkernels_forms_p.h"

#include <algorithm>

namespace VorlaQtGui {
namespace Detail {

namespace {

// Each level starts from the level below and puts in the forms of its own.
struct Tables
{
    RowKernels level[rowKernelLevels];

    Tables()
    {
        setScalarKernels(level[0]);
        level[1] = level[0];
        setSse2Kernels(level[1]);
        level[2] = level[1];
        setAvx2Kernels(level[2]);
        level[3] = level[2];
        setAvx512Kernels(level[3]);
    }
};

const Tables &tables()
{
    static const Tables made;
    return made;
}

int detectLevel()
{
#if defined(VORLAQTGUI_ROWS_X86)
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2"))
        return 1;
    return __builtin_cpu_supports("avx512f") ? 3 : 2;
#else
    return 0;
#endif
}

const int detected = detectLevel();
int activeLevel = detected;
const RowKernels *active = &tables().level[detected];

} // namespace

const RowKernels &rowKernelsOfLevel(int level)
{
    return tables().level[std::clamp(level, 0, rowKernelLevels - 1)];
}

int detectedRowKernelLevel()
{
    return detected;
}

void limitRowKernels(int cap)
{
    activeLevel = std::clamp(std::min(cap, detected), 0, rowKernelLevels - 1);
    active = &tables().level[activeLevel];
}

int rowKernelLevel()
{
    return activeLevel;
}

const RowKernels &rowKernels()
{
    return *active;
}

} // namespace Detail
} // namespace VorlaQtGui
