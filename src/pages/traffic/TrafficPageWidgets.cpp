#include "TrafficPageWidgets.h"

#include "QIPCTrafficEventWidget.h"
#include "QSDTrafficEventWidget.h"
#include "QKapUiLoader.h"

void RegisterTrafficPageWidgets()
{
    QKapUiLoader::AddCustomWidget("QIPCTrafficEventWidget", &QKapUiLoader::MakeStyled<QIPCTrafficEventWidget>);
    QKapUiLoader::AddCustomWidget("QSDTrafficEventWidget", &QKapUiLoader::MakeStyled<QSDTrafficEventWidget>);
}
