#include "TrafficPageWidgets.h"

#include "QIPCTrafficEventWidget.h"
#include "QKapUiLoader.h"

void RegisterTrafficPageWidgets()
{
    QKapUiLoader::AddCustomWidget("QIPCTrafficEventWidget", &QKapUiLoader::MakeStyled<QIPCTrafficEventWidget>);
}
