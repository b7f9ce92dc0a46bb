#include "ChannelWidgets.h"

#include "QKapUiLoader.h"

void RegisterChannelWidgets()
{
}
