// The writes of one plate page save, in order. Until the base page offers its
// all-or-nothing write service, the steps run here one after the other and
// stop at the first failure.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

struct PlateConfigWrite {
    QByteArray name;               // configuration name, as read
    int channel;
    std::function<int()> write;    // performs the write; the adapter's result (1 = done)
    QString failMessage;           // shown when this write fails
};

inline bool RunPlateConfigWrites(const QList<PlateConfigWrite>& writes)
{
    for (const PlateConfigWrite& step : writes) {
        if (step.write() != 1)
            return false;
    }
    return true;
}
