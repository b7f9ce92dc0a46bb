# Installation: the module's libraries, the exported headers, the style
# directory and a package configuration, so that a host finds the module with
# find_package(KapSetting) and links KapSetting::kapsetting.
include(CMakePackageConfigHelpers)

set(KAP_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/KapSetting)

install(TARGETS kapsetting EXPORT KapSettingTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kapsetting)
# The libraries the module loads at run time: the device adapter and the
# libraries it binds (here the stand-ins of the device SDKs and the sibling library).
install(TARGETS kapdevice zqnetsdk zqconfigsdk lumplayer kwsdk kapdeviceconfig
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES
    ${PROJECT_SOURCE_DIR}/src/module/QKapSettingWidget.h
    ${PROJECT_SOURCE_DIR}/src/module/QKapChannelsConfigWidget.h
    ${PROJECT_SOURCE_DIR}/src/module/KapModuleWidgets.h
    ${PROJECT_SOURCE_DIR}/src/frame/KapSettingGlobal.h
    ${PROJECT_SOURCE_DIR}/src/frame/KapSettingTypes.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kapsetting)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/style/default/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/kapsetting/style/default)

install(EXPORT KapSettingTargets NAMESPACE KapSetting:: DESTINATION ${KAP_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KapSettingConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KapSettingConfig.cmake
    INSTALL_DESTINATION ${KAP_INSTALL_CMAKEDIR}
    PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KapSettingConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KapSettingConfig.cmake ${PROJECT_BINARY_DIR}/KapSettingConfigVersion.cmake
    DESTINATION ${KAP_INSTALL_CMAKEDIR})
