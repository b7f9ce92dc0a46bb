// Helpers shared by the benchmark programs: directories from the environment,
// medians and the login to an emulated device profile.
#pragma once

#include "zqnetsdk.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <vector>

namespace BenchSupport {

inline QString envOr(const char* name, const char* fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QString::fromLocal8Bit(fallback) : QString::fromLocal8Bit(value);
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Logs in with the profile's own credentials; 0 when that fails.
inline long long login(const QString& devicesDir, const char* profile)
{
    QFile file(devicesDir + QStringLiteral("/%1.json").arg(QLatin1String(profile)));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QJsonObject credentials =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("login")).toObject();
    int error = 0;
    return ZQNet_Login(profile, 0, credentials.value(QStringLiteral("user")).toString().toUtf8().constData(),
                       credentials.value(QStringLiteral("password")).toString().toUtf8().constData(), &error);
}

}  // namespace BenchSupport
