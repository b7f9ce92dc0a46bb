#include "TrafficPageWidgets.h"

#include "QKapUiLoader.h"

void RegisterTrafficPageWidgets()
{
}
