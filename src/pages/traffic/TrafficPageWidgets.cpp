#include "TrafficPageWidgets.h"

#include "QIPCTrafficEventWidget.h"
#include "QIntelliTrackParkingWidget.h"
#include "QKapUiLoader.h"

void RegisterTrafficPageWidgets()
{
    QKapUiLoader::AddCustomWidget("QIPCTrafficEventWidget", &QKapUiLoader::MakeStyled<QIPCTrafficEventWidget>);
    QKapUiLoader::AddCustomWidget("QIntelliTrackParkingWidget",
                                  &QKapUiLoader::MakeStyled<QIntelliTrackParkingWidget>);
}
