# Live video and PTZ: the real-play window and the PTZ/platform part of the
# device adapter, with the player and platform SDK stand-ins they call.
target_sources(kapdevice PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/device/RealPlayWindow.h
    ${CMAKE_CURRENT_SOURCE_DIR}/device/RealPlayWindow.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/device/RealPlayPlatformMode.h
    ${CMAKE_CURRENT_SOURCE_DIR}/device/DeviceSdkAdapterPtz.cpp
)
target_link_libraries(kapdevice PUBLIC Qt6::Widgets lumplayer kwsdk PRIVATE zqnetsdk)
target_link_libraries(kapsetting PUBLIC lumplayer kwsdk)
# The frame's page helpers call the video operator once it is part of the module.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/frame/QKapVideoOperator.h)
    target_compile_definitions(kapsetting PRIVATE KAP_HAVE_QKapVideoOperator)
endif()
# The platform PTZ flag is defined by the adapter's PTZ part (kapdevice).
target_compile_definitions(kapsetting PRIVATE KAP_HAVE_PLATFORM_PTZ_FLAG)
