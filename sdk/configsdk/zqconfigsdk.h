// Configuration codec stand-in: device configuration texts <-> records.
//
// Texts are compact JSON documents, one schema per configuration name
// (docs/device-texts.md); records are the plain structs of the record headers
// in this directory (docs/records.md). Both functions are reentrant.
#pragma once

#if defined(ZQCONFIGSDK_BUILD)
#  define ZQCONFIGSDK_API __attribute__((visibility("default")))
#else
#  define ZQCONFIGSDK_API
#endif

// Parses text (zero-terminated UTF-8) into record. Fails for an unknown name,
// a record size that does not match the name's record, or a text that does not
// parse; on failure the record may be partly written. reserved is set to 0.
ZQCONFIGSDK_API bool ZQConfig_Parse(const char* name, const char* text, void* record,
                                    int recordSize, int* reserved);

// Packs record into text (zero-terminated). Fails for an unknown name, a record
// size that does not match, or a text that would not fit bufferSize bytes
// including its terminator.
ZQCONFIGSDK_API bool ZQConfig_Pack(const char* name, const void* record, int recordSize,
                                   char* text, int bufferSize);
