// Adds the widget classes of the channel lists' forms to the UI loader's table.
#pragma once

void RegisterChannelWidgets();
