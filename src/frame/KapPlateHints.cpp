#include "KapPlateHints.h"

#include "QKapPageServices.h"

#include <QComboBox>

namespace {
// Beijing, Shanghai, Tianjin, Chongqing, then the provinces and regions.
const char16_t s_hints[] = {
    0x4EAC, 0x6CAA, 0x6D25, 0x6E1D, 0x5180, 0x664B, 0x8FBD, 0x5409, 0x9ED1, 0x82CF, 0x6D59,
    0x7696, 0x95FD, 0x8D63, 0x9C81, 0x8C6B, 0x9102, 0x6E58, 0x7CA4, 0x743C, 0x5DDD, 0x8D35,
    0x4E91, 0x9655, 0x7518, 0x9752, 0x8499, 0x6842, 0x85CF, 0x5B81, 0x65B0,
};
constexpr int s_hintCount = int(sizeof(s_hints) / sizeof(s_hints[0]));
static_assert(s_hintCount == 31, "one hint per province");
}  // namespace

int PlateHintCount()
{
    return s_hintCount;
}

QString PlateHintText(int index)
{
    if (index < 0 || index >= s_hintCount)
        return QString();
    return QString(QChar(s_hints[index]));
}

void FillPlateHints(QComboBox* pCombo)
{
    if (!pCombo)
        return;
    pCombo->clear();
    for (int i = 0; i < s_hintCount; ++i)
        pCombo->addItem(PlateHintText(i));
}

void ShowPlateHint(QComboBox* pCombo, const char* pFirstHint, int nHintNum)
{
    if (!pCombo)
        return;
    if (nHintNum < 1 || !pFirstHint)
        pCombo->setCurrentIndex(pCombo->count() > 0 ? 0 : -1);
    else
        SetComboCurrentText(pCombo, pFirstHint);
}

void PackPlateHint(QComboBox* pCombo, char* pFirstHint, int nCapacity, int32_t* pHintNum)
{
    if (!pCombo || !pFirstHint || !pHintNum || pCombo->currentIndex() < 0)
        return;
    GetComboCurrentText(pCombo, pFirstHint, nCapacity);
    if (*pHintNum < 1)
        *pHintNum = 1;
}
