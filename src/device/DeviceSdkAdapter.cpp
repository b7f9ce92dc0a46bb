#include "DeviceSdkAdapter.h"

DeviceSdkAdapter::DeviceSdkAdapter() : m_hPlatform(0) {}
DeviceSdkAdapter::~DeviceSdkAdapter() = default;
QString DeviceSdkAdapter::LastResponseText() const { return m_strLastResponse; }
