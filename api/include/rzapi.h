/*
 * rzapi.h - the adapter API library (librzapi.so), usable from C and C++.
 *
 * Every function returns an RZ_* code. Results come back through
 * caller-owned pointers; texts are UTF-16 (RZCHAR) and travel with an
 * in/out size counted in characters (capacity in, length out). Typed buffers
 * begin with the header TS (kind and size in bytes); a buffer whose header
 * does not match its kind is refused with RZ_INVALID_PARAMETER.
 *
 * Library state (the one driver connection, the connected flag, the texts of
 * the last failure and of the last call) is process-wide and unlocked:
 * callers serialise their calls. A call made while the library is not
 * connected opens a temporary connection around itself; call RZConnect once
 * to keep one connection for all calls.
 *
 * Tracing: while the file "rzlog.txt" exists in the device root, every call
 * appends an entry and an exit line to it (stored as UTF-8).
 *
 * Ordinals: each function carries a fixed ordinal (listed before each
 * declaration); the platform loader looks a function up by name or ordinal.
 * RZLog, RZGeneralErrorStringGet and RZReturnStringGet take 1, 2 and 6.
 */
#ifndef RZAPI_H
#define RZAPI_H

/*
 * The library's version. The major version is the SONAME's number
 * (librzapi.so.1) and changes only with an incompatible interface; a minor
 * version adds functions; a patch version changes no declaration. At link
 * time every export carries the symbol version RZAPI_1.0, the interface of
 * release 1.0 (functions added later get a node of their own release).
 */
#define RZAPI_VERSION_MAJOR 1
#define RZAPI_VERSION_MINOR 0
#define RZAPI_VERSION_PATCH 0

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define RZAPI __attribute__((visibility("default")))
#else
#define RZAPI
#endif

/*
 * Layout checks at compile time. C++ and C11 have a static assertion of
 * their own; C99 gets a file-scope typedef of an array whose size is
 * negative when the condition fails (named after the line, so each is
 * distinct).
 */
#if defined(__cplusplus)
#define RZ_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define RZ_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#else
#define RZ_STATIC_ASSERT_NAME2(line) rz_static_assert_line_##line
#define RZ_STATIC_ASSERT_NAME(line) RZ_STATIC_ASSERT_NAME2(line)
#define RZ_STATIC_ASSERT(cond, msg) \
  typedef char RZ_STATIC_ASSERT_NAME(__LINE__)[(cond) ? 1 : -1]
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Basic types ------------------------------------------------------ */

/* One UTF-16 text unit. */
#ifdef __cplusplus
typedef char16_t RZCHAR;
#else
typedef uint16_t RZCHAR; /* the unit type of u"..." literals */
#endif
RZ_STATIC_ASSERT(sizeof(RZCHAR) == 2, "RZCHAR is one UTF-16 unit");

/* Result of every exported function. */
typedef int32_t RZRESULT;

/* ---- Result codes ----------------------------------------------------- */

#define RZ_SUCCESS 0                     /* the call did what was asked */
#define RZ_GENERAL_ERROR 9000            /* a driver request failed; see RZGeneralErrorStringGet */
#define RZ_INVALID_PARAMETER 9001        /* an argument failed a check; the trace names it */
#define RZ_FUNCTION_NOT_SUPPORTED 9002   /* named only; no function returns it */
#define RZ_FUNCTION_NOT_AVAILABLE 9003   /* named only; no function returns it */
#define RZ_INPUT_BUFFER_INSUFFICIENT 9004 /* the caller's buffer is too small */
#define RZ_DATA_NOT_AVAILABLE 9005       /* a record read failed or returned no data */
#define RZ_DATA_NOT_WRITEABLE 9006       /* a record write failed */
#define RZ_NO_MEMORY 9007                /* a temporary record buffer could not be allocated */
#define RZ_NOT_CONNECTED 9008            /* no explicit connection, or a connection step failed */
#define RZ_INCOMPATIBLE 9009             /* driver or firmware versions do not fit together */
#define RZ_COMPATIBLE 9010               /* compatibility check: compatible */
#define RZ_COMPATIBILITY_UNCHECKED 9011  /* compatibility check: not established */

/* ---- Driver record ---------------------------------------------------- */

/*
 * A driver record (16-bit little-endian words): len = number of words that
 * follow, counting the type word; then len - 1 data words. Before a read,
 * set len to the capacity allocated; afterwards it holds the length the
 * driver reported, which may exceed the capacity (only the capacity is
 * filled). Declared with one data word, so RZLtv itself is a one-word record;
 * allocate more room for longer records.
 */
typedef struct RZLtv {
  uint16_t len;
  uint16_t type;
  uint16_t data[1];
} RZLtv;
RZ_STATIC_ASSERT(sizeof(RZLtv) == 6, "RZLtv layout");
RZ_STATIC_ASSERT(offsetof(RZLtv, type) == 2, "RZLtv layout");
RZ_STATIC_ASSERT(offsetof(RZLtv, data) == 4, "RZLtv layout");

/* ---- Typed buffers ---------------------------------------------------- */

/* Buffer kinds (TS.Type). */
enum {
  DownloadBufferType = 1,
  IdentityBufferType = 2,
  CompatibilityRangeBufferType = 3,
  CardProfileBufferType = 4,
  CommunicationsQualityBufferType = 5,
  ScaleThresholdBufferType = 6,
  AuthenticationAlgorithmBufferType = 7,
  SupportedDataRateBufferType = 8,
  KeyInfoBufferType = 9,
  ScanResultBufferType = 10,
  TalliesBufferType = 11,
  KeyBufferType = 12
};

/* Header of every typed buffer: its kind and its size in bytes. */
typedef struct RZTypeSize {
  uint32_t Type;
  uint32_t Size;
} RZTypeSize;

#define COMP_ROLE_SUPL 0 /* the component supplies the interface */
#define COMP_ROLE_ACT 1  /* the component uses the interface */
#define MAX_NUM_VARIANTS 20
#define MAX_NUM_KEYS 4
#define MAX_INFRASTRUCTURE 8
#define RZ_KEYASC 0 /* a key given by its own characters */
#define RZ_KEYHEX 1 /* a key given as two hexadecimal digits per byte */

typedef struct SupportedDataRate {
  uint32_t Basic; /* 1 for a basic rate */
  uint32_t Reserved;
  double Mbps;
} SupportedDataRate;

typedef struct SupportedDataRateBuffer {
  RZTypeSize TS; /* SupportedDataRateBufferType, 144 */
  uint32_t Count; /* 0 to 8 */
  uint32_t Reserved;
  SupportedDataRate Rate[8];
} SupportedDataRateBuffer;

typedef struct DownloadBuffer {
  RZTypeSize TS; /* DownloadBufferType, 20 */
  uint32_t Data[3];
} DownloadBuffer;

typedef struct TalliesBuffer {
  RZTypeSize TS; /* TalliesBufferType, 120 */
  uint32_t Tally[28];
} TalliesBuffer;

typedef struct IdentityBuffer {
  RZTypeSize TS; /* IdentityBufferType, 24 */
  uint32_t ComponentId;
  uint32_t Variant;
  uint32_t Major;
  uint32_t Minor;
} IdentityBuffer;

typedef struct CompatibilityVariant {
  int32_t Variant;
  int32_t Bottom;
  int32_t Top;
} CompatibilityVariant;

typedef struct CompatibilityRangeBuffer {
  RZTypeSize TS; /* CompatibilityRangeBufferType, 260 */
  uint32_t Role; /* COMP_ROLE_SUPL or COMP_ROLE_ACT */
  uint32_t Id;
  uint32_t Num; /* valid entries of Vbt, 1 to MAX_NUM_VARIANTS */
  CompatibilityVariant Vbt[MAX_NUM_VARIANTS];
} CompatibilityRangeBuffer;

typedef struct CommunicationsQualityBuffer {
  RZTypeSize TS; /* CommunicationsQualityBufferType, 32 */
  uint32_t CommunicationsQuality;
  int32_t SignalLevel; /* dBm */
  int32_t NoiseLevel;  /* dBm */
  uint32_t QualityLevel; /* 1 to 5 */
  uint32_t SignalLevelRaw;
  uint32_t NoiseLevelRaw;
} CommunicationsQualityBuffer;

typedef struct ScaleThresholdBuffer {
  RZTypeSize TS; /* ScaleThresholdBufferType, 32 */
  uint32_t Data[6];
} ScaleThresholdBuffer;

typedef struct CardProfileBuffer {
  RZTypeSize TS; /* CardProfileBufferType, 20 */
  uint32_t Data[3];
} CardProfileBuffer;

typedef struct AuthenticationAlgorithmBuffer {
  RZTypeSize TS; /* AuthenticationAlgorithmBufferType, 16 */
  uint32_t Data[2];
} AuthenticationAlgorithmBuffer;

typedef struct KeyInfo {
  uint32_t Len; /* 0, 5 or 13 */
  uint8_t Data[32];
} KeyInfo;

typedef struct KeyInfoBuffer {
  RZTypeSize TS; /* KeyInfoBufferType, 152 */
  KeyInfo Key[MAX_NUM_KEYS];
} KeyInfoBuffer;

typedef struct ScanResultBuffer {
  RZTypeSize TS; /* ScanResultBufferType, 112 */
  uint32_t Channel;
  int32_t NoiseLevel;  /* dBm */
  int32_t SignalLevel; /* dBm */
  uint32_t NoiseLevelRaw;
  uint32_t SignalLevelRaw;
  uint8_t BSSID[6];
  uint8_t Reserved[2];
  uint32_t BeaconInterval;
  uint32_t Capability;
  char SSID[33];   /* 8-bit text with terminator */
  char APName[35]; /* 8-bit text with terminator */
} ScanResultBuffer;

typedef struct KeyEntry {
  uint32_t Len;      /* characters in Keypos */
  char Keypos[32];   /* 8-bit key characters */
} KeyEntry;

typedef struct KeyBuffer {
  RZTypeSize TS; /* KeyBufferType, 160 */
  uint32_t AsciiHex; /* RZ_KEYASC or RZ_KEYHEX, for all four keys */
  uint32_t KeyId;    /* key used for sending, 0 to 3 */
  KeyEntry Key[MAX_NUM_KEYS];
} KeyBuffer;

/* The layouts are the library's binary interface. */
RZ_STATIC_ASSERT(sizeof(RZTypeSize) == 8, "typed buffer header");
RZ_STATIC_ASSERT(sizeof(SupportedDataRate) == 16, "SupportedDataRate");
RZ_STATIC_ASSERT(sizeof(SupportedDataRateBuffer) == 144, "SupportedDataRateBuffer");
RZ_STATIC_ASSERT(offsetof(SupportedDataRateBuffer, Count) == 8, "SupportedDataRateBuffer");
RZ_STATIC_ASSERT(offsetof(SupportedDataRateBuffer, Rate) == 16, "SupportedDataRateBuffer");
RZ_STATIC_ASSERT(offsetof(SupportedDataRate, Mbps) == 8, "SupportedDataRate");
RZ_STATIC_ASSERT(sizeof(DownloadBuffer) == 20, "DownloadBuffer");
RZ_STATIC_ASSERT(offsetof(DownloadBuffer, Data) == 8, "DownloadBuffer");
RZ_STATIC_ASSERT(sizeof(TalliesBuffer) == 120, "TalliesBuffer");
RZ_STATIC_ASSERT(offsetof(TalliesBuffer, Tally) == 8, "TalliesBuffer");
RZ_STATIC_ASSERT(sizeof(IdentityBuffer) == 24, "IdentityBuffer");
RZ_STATIC_ASSERT(offsetof(IdentityBuffer, ComponentId) == 8, "IdentityBuffer");
RZ_STATIC_ASSERT(offsetof(IdentityBuffer, Minor) == 20, "IdentityBuffer");
RZ_STATIC_ASSERT(sizeof(CompatibilityVariant) == 12, "CompatibilityVariant");
RZ_STATIC_ASSERT(sizeof(CompatibilityRangeBuffer) == 260, "CompatibilityRangeBuffer");
RZ_STATIC_ASSERT(offsetof(CompatibilityRangeBuffer, Role) == 8, "CompatibilityRangeBuffer");
RZ_STATIC_ASSERT(offsetof(CompatibilityRangeBuffer, Num) == 16, "CompatibilityRangeBuffer");
RZ_STATIC_ASSERT(offsetof(CompatibilityRangeBuffer, Vbt) == 20, "CompatibilityRangeBuffer");
RZ_STATIC_ASSERT(sizeof(CommunicationsQualityBuffer) == 32, "CommunicationsQualityBuffer");
RZ_STATIC_ASSERT(offsetof(CommunicationsQualityBuffer, CommunicationsQuality) == 8, "CommunicationsQualityBuffer");
RZ_STATIC_ASSERT(offsetof(CommunicationsQualityBuffer, QualityLevel) == 20, "CommunicationsQualityBuffer");
RZ_STATIC_ASSERT(offsetof(CommunicationsQualityBuffer, NoiseLevelRaw) == 28, "CommunicationsQualityBuffer");
RZ_STATIC_ASSERT(sizeof(ScaleThresholdBuffer) == 32, "ScaleThresholdBuffer");
RZ_STATIC_ASSERT(sizeof(CardProfileBuffer) == 20, "CardProfileBuffer");
RZ_STATIC_ASSERT(sizeof(AuthenticationAlgorithmBuffer) == 16, "AuthenticationAlgorithmBuffer");
RZ_STATIC_ASSERT(sizeof(KeyInfo) == 36, "KeyInfo");
RZ_STATIC_ASSERT(sizeof(KeyInfoBuffer) == 152, "KeyInfoBuffer");
RZ_STATIC_ASSERT(offsetof(KeyInfoBuffer, Key) == 8, "KeyInfoBuffer");
RZ_STATIC_ASSERT(sizeof(ScanResultBuffer) == 112, "ScanResultBuffer");
RZ_STATIC_ASSERT(offsetof(ScanResultBuffer, Channel) == 8, "ScanResultBuffer");
RZ_STATIC_ASSERT(offsetof(ScanResultBuffer, SignalLevelRaw) == 24, "ScanResultBuffer");
RZ_STATIC_ASSERT(offsetof(ScanResultBuffer, BSSID) == 28, "ScanResultBuffer");
RZ_STATIC_ASSERT(offsetof(ScanResultBuffer, BeaconInterval) == 36, "ScanResultBuffer");
RZ_STATIC_ASSERT(offsetof(ScanResultBuffer, Capability) == 40, "ScanResultBuffer");
RZ_STATIC_ASSERT(offsetof(ScanResultBuffer, SSID) == 44, "ScanResultBuffer");
RZ_STATIC_ASSERT(offsetof(ScanResultBuffer, APName) == 77, "ScanResultBuffer");
RZ_STATIC_ASSERT(sizeof(KeyEntry) == 36, "KeyEntry");
RZ_STATIC_ASSERT(sizeof(KeyBuffer) == 160, "KeyBuffer");
RZ_STATIC_ASSERT(offsetof(KeyBuffer, AsciiHex) == 8, "KeyBuffer");
RZ_STATIC_ASSERT(offsetof(KeyBuffer, KeyId) == 12, "KeyBuffer");
RZ_STATIC_ASSERT(offsetof(KeyBuffer, Key) == 16, "KeyBuffer");

/* ---- Connection and diagnostics --------------------------------------- */

/* 1: one trace line, printf-style (%s takes UTF-16 text); -1 when tracing is off. */
RZAPI int32_t RZLog(const RZCHAR* Format, ...);
/* 2: the last driver failure; *Size: capacity in characters in, length out. */
RZAPI RZRESULT RZGeneralErrorStringGet(RZCHAR* Val, uint32_t* Size);
/* 3, 5: open and close the library's driver connection. */
RZAPI RZRESULT RZConnect(void);
RZAPI RZRESULT RZDisconnect(void);
/* 4: apply the configuration written so far (driver action 128). */
RZAPI RZRESULT RZApply(void);
/* 6: the exit line of the previous traced call; sizes as for 2. */
RZAPI RZRESULT RZReturnStringGet(RZCHAR* Val, uint32_t* Size);
/* 7, 8: read or write any driver record. */
RZAPI RZRESULT RZGenericGet(RZLtv* Val);
RZAPI RZRESULT RZGenericSet(RZLtv* Val);
/* 9, 169: need RZConnect; no temporary connection. */
RZAPI RZRESULT RZGenericAction(uint32_t Code);
RZAPI RZRESULT RZGenericSendDiagMsg(const uint8_t* Val, uint32_t Len);

/* ---- One-word records (ordinals 10 to 79, 126, 127, 130 to 133) ------- */

RZAPI RZRESULT RZPortTypeGet(int32_t* Val);               /* 10 */
RZAPI RZRESULT RZPortTypeSet(int32_t Val);                /* 11 */
RZAPI RZRESULT RZChannelGet(int32_t* Val);                /* 12 */
RZAPI RZRESULT RZChannelSet(int32_t Val);                 /* 13 */
RZAPI RZRESULT RZATIMWindowGet(int32_t* Val);             /* 14 */
RZAPI RZRESULT RZATIMWindowSet(int32_t Val);              /* 15 */
RZAPI RZRESULT RZSystemScaleGet(int32_t* Val);            /* 16 */
RZAPI RZRESULT RZSystemScaleSet(int32_t Val);             /* 17 */
RZAPI RZRESULT RZMaxDataLengthGet(int32_t* Val);          /* 18 */
RZAPI RZRESULT RZMaxDataLengthSet(int32_t Val);           /* 19 */
RZAPI RZRESULT RZPMEnabledGet(int32_t* Val);              /* 20 */
RZAPI RZRESULT RZPMEnabledSet(int32_t Val);               /* 21 */
RZAPI RZRESULT RZPMEPSGet(int32_t* Val);                  /* 22 */
RZAPI RZRESULT RZPMEPSSet(int32_t Val);                   /* 23 */
RZAPI RZRESULT RZMulticastReceiveGet(int32_t* Val);       /* 24 */
RZAPI RZRESULT RZMulticastReceiveSet(int32_t Val);        /* 25 */
RZAPI RZRESULT RZMaxSleepDurationGet(int32_t* Val);       /* 26 */
RZAPI RZRESULT RZMaxSleepDurationSet(int32_t Val);        /* 27 */
RZAPI RZRESULT RZPMHoldoverDurationGet(int32_t* Val);     /* 28 */
RZAPI RZRESULT RZPMHoldoverDurationSet(int32_t Val);      /* 29 */
RZAPI RZRESULT RZEncryptionEnabledGet(int32_t* Val);      /* 30 */
RZAPI RZRESULT RZEncryptionEnabledSet(int32_t Val);       /* 31 */
RZAPI RZRESULT RZAuthenticationGet(int32_t* Val);         /* 32 */
RZAPI RZRESULT RZAuthenticationSet(int32_t Val);          /* 33 */
RZAPI RZRESULT RZMulticastRateGet(int32_t* Val);          /* 34 */
RZAPI RZRESULT RZMulticastRateSet(int32_t Val);           /* 35 */
RZAPI RZRESULT RZMicrowaveRobustnessGet(int32_t* Val);    /* 36 */
RZAPI RZRESULT RZMicrowaveRobustnessSet(int32_t Val);     /* 37 */
RZAPI RZRESULT RZLoadBalancingGet(int32_t* Val);          /* 38 */
RZAPI RZRESULT RZLoadBalancingSet(int32_t Val);           /* 39 */
RZAPI RZRESULT RZMediumDistributionGet(int32_t* Val);     /* 40 */
RZAPI RZRESULT RZMediumDistributionSet(int32_t Val);      /* 41 */
RZAPI RZRESULT RZCreateIBSSGet(int32_t* Val);             /* 42 */
RZAPI RZRESULT RZCreateIBSSSet(int32_t Val);              /* 43 */
RZAPI RZRESULT RZRTSThresholdGet(int32_t* Val);           /* 44 */
RZAPI RZRESULT RZRTSThresholdSet(int32_t Val);            /* 45 */
RZAPI RZRESULT RZTXRateControlGet(int32_t* Val);          /* 46 */
RZAPI RZRESULT RZTXRateControlSet(int32_t Val);           /* 47 */
RZAPI RZRESULT RZPromiscuousModeGet(int32_t* Val);        /* 48 */
RZAPI RZRESULT RZPromiscuousModeSet(int32_t Val);         /* 49 */
RZAPI RZRESULT RZWakeOnLANGet(int32_t* Val);              /* 50 */
RZAPI RZRESULT RZWakeOnLANSet(int32_t Val);               /* 51 */
RZAPI RZRESULT RZTXKeyIdGet(int32_t* Val);                /* 52 */
RZAPI RZRESULT RZTXKeyIdSet(int32_t Val);                 /* 53 */
RZAPI RZRESULT RZTickTimeGet(int32_t* Val);               /* 54 */
RZAPI RZRESULT RZTickTimeSet(int32_t Val);                /* 55 */
RZAPI RZRESULT RZAPModeGet(int32_t* Val);                 /* 56 */
RZAPI RZRESULT RZAPModeSet(int32_t Val);                  /* 57 */
RZAPI RZRESULT RZRadioStatusGet(int32_t* Val);            /* 58 */
RZAPI RZRESULT RZRadioStatusSet(int32_t Val);             /* 59: waits one second */
RZAPI RZRESULT RZMaxLoadTimeGet(int32_t* Val);            /* 60 */
RZAPI RZRESULT RZChannelListGet(int32_t* Val);            /* 61 */
RZAPI RZRESULT RZTempTypeGet(int32_t* Val);               /* 62 */
RZAPI RZRESULT RZPortStatusGet(int32_t* Val);             /* 63 */
RZAPI RZRESULT RZCurrentTXRateGet(int32_t* Val);          /* 64 */
RZAPI RZRESULT RZCurrentBeaconIntervalGet(int32_t* Val);  /* 65 */
RZAPI RZRESULT RZProtocolRspTimeGet(int32_t* Val);        /* 66 */
RZAPI RZRESULT RZCurrentShortRetryLimitGet(int32_t* Val); /* 67 */
RZAPI RZRESULT RZCurrentLongRetryLimitGet(int32_t* Val);  /* 68 */
RZAPI RZRESULT RZMaxTransmitLifetimeGet(int32_t* Val);    /* 69 */
RZAPI RZRESULT RZMaxReceiveLifetimeGet(int32_t* Val);     /* 70 */
RZAPI RZRESULT RZCFPollableGet(int32_t* Val);             /* 71 */
RZAPI RZRESULT RZPrivacyOptionImplementedGet(int32_t* Val); /* 72 */
RZAPI RZRESULT RZCurrentRemoteRatesGet(int32_t* Val);     /* 73 */
RZAPI RZRESULT RZCurrentUsedRatesGet(int32_t* Val);       /* 74 */
RZAPI RZRESULT RZCurrentSystemScaleGet(int32_t* Val);     /* 75 */
RZAPI RZRESULT RZPHYTypeGet(int32_t* Val);                /* 76 */
RZAPI RZRESULT RZCurrentChannelGet(int32_t* Val);         /* 77 */
RZAPI RZRESULT RZCurrentPowerStateGet(int32_t* Val);      /* 78 */
RZAPI RZRESULT RZCCAModeGet(int32_t* Val);                /* 79 */
RZAPI RZRESULT RZAckTOGet(int32_t* Val);                  /* 126 */
RZAPI RZRESULT RZAckTOSet(int32_t Val);                   /* 127 */
RZAPI RZRESULT RZBcnIntGet(int32_t* Val);                 /* 130 */
RZAPI RZRESULT RZBcnIntSet(int32_t Val);                  /* 131 */
RZAPI RZRESULT RZClkCtlGet(int32_t* Val);                 /* 132 */
RZAPI RZRESULT RZMemCtlGet(int32_t* Val);                 /* 133 */

/* ---- Address records: 6 bytes ----------------------------------------- */

RZAPI RZRESULT RZOwnMACAddressGet(uint8_t* Val);       /* 80 */
RZAPI RZRESULT RZOwnMACAddressSet(const uint8_t* Val); /* 81 */
RZAPI RZRESULT RZWDSAddressGet(uint8_t* Val);          /* 82 */
RZAPI RZRESULT RZWDSAddressSet(const uint8_t* Val);    /* 83 */
RZAPI RZRESULT RZCurrentBSSIDGet(uint8_t* Val);        /* 84 */
RZAPI RZRESULT RZOwnMACAdrGet(uint8_t* Val);           /* 128 */
RZAPI RZRESULT RZOwnMACAdrSet(const uint8_t* Val);     /* 129 */

/* ---- Text records: *Size in characters; Val holds *Size + 1 ----------- */

RZAPI RZRESULT RZSSIDGet(RZCHAR* Val, uint32_t* Size);              /* 85 */
RZAPI RZRESULT RZSSIDSet(const RZCHAR* Val, uint32_t Size);         /* 86 */
RZAPI RZRESULT RZOwnNameGet(RZCHAR* Val, uint32_t* Size);           /* 87 */
RZAPI RZRESULT RZOwnNameSet(const RZCHAR* Val, uint32_t Size);      /* 88 */
RZAPI RZRESULT RZDesiredSSIDGet(RZCHAR* Val, uint32_t* Size);       /* 89 */
RZAPI RZRESULT RZDesiredSSIDSet(const RZCHAR* Val, uint32_t Size);  /* 90 */
RZAPI RZRESULT RZScanSSIDGet(RZCHAR* Val, uint32_t* Size);          /* 91 */
RZAPI RZRESULT RZScanSSIDSet(const RZCHAR* Val, uint32_t Size);     /* 92 */
RZAPI RZRESULT RZRegulatoryDomainsGet(RZCHAR* Val, uint32_t* Size); /* 93 */
RZAPI RZRESULT RZCurrentSSIDGet(RZCHAR* Val, uint32_t* Size);       /* 94 */

/* ---- Byte-string records: *Size in bytes ------------------------------ */

RZAPI RZRESULT RZNICSerialNumberGet(uint8_t* Val, uint32_t* Size);      /* 96 */
RZAPI RZRESULT RZCISGet(uint8_t* Val, uint32_t* Size);                  /* 113 */
RZAPI RZRESULT RZEncryptionSet(const uint8_t* Val, uint32_t Size);      /* 114 */
RZAPI RZRESULT RZReadSPGet(uint8_t* Val, uint32_t* Size);               /* 125 */
RZAPI RZRESULT RZFileNameGet(uint8_t* Val, uint32_t* Size);             /* 134 */
RZAPI RZRESULT RZGroupAddressesGet(uint8_t* Val, uint32_t* Size);       /* 180 */
RZAPI RZRESULT RZGroupAddressesSet(const uint8_t* Val, uint32_t Size);  /* 181 */

/* ---- Typed-buffer records --------------------------------------------- */

RZAPI RZRESULT RZSupportedDataRatesGet(SupportedDataRateBuffer* Val); /* 95 */
RZAPI RZRESULT RZDownloadGet(DownloadBuffer* Val);                    /* 97 */
RZAPI RZRESULT RZTalliesGet(TalliesBuffer* Val);                      /* 124 */

/* ---- Identities, ranges and compatibility ------------------------------ */

RZAPI RZRESULT RZPRIIdentityGet(IdentityBuffer* Val);                   /* 98 */
RZAPI RZRESULT RZNICIdentityGet(IdentityBuffer* Val);                   /* 99 */
RZAPI RZRESULT RZSTAIdentityGet(IdentityBuffer* Val);                   /* 100 */
RZAPI RZRESULT RZDRVIdentityGet(IdentityBuffer* Val);                   /* 101 */
RZAPI RZRESULT RZDAIIdentityGet(IdentityBuffer* Val);                   /* 102 */
RZAPI RZRESULT RZPRISupRangeGet(CompatibilityRangeBuffer* Val);         /* 103 */
RZAPI RZRESULT RZCFIActRangesPRIGet(CompatibilityRangeBuffer* Val);     /* 104 */
RZAPI RZRESULT RZMFISupRangeGet(CompatibilityRangeBuffer* Val);         /* 105 */
RZAPI RZRESULT RZCFISupRangeGet(CompatibilityRangeBuffer* Val);         /* 106 */
RZAPI RZRESULT RZSTASupRangeGet(CompatibilityRangeBuffer* Val);         /* 107 */
RZAPI RZRESULT RZMFIActRangesGet(CompatibilityRangeBuffer* Val);        /* 108 */
RZAPI RZRESULT RZCFIActRangesSTAGet(CompatibilityRangeBuffer* Val);     /* 109 */
RZAPI RZRESULT RZDRVSupRangeGet(CompatibilityRangeBuffer* Val);         /* 110 */
RZAPI RZRESULT RZDAISupRangeGet(CompatibilityRangeBuffer* Val);         /* 111 */
RZAPI RZRESULT RZDAICompatibilityGet(CompatibilityRangeBuffer* Val, int32_t Mode); /* 112 */
RZAPI RZRESULT RZHSISupRangeGet(CompatibilityRangeBuffer* Val);         /* 182 */

/* ---- Quality, thresholds, card profile, authentication, keys ---------- */

RZAPI RZRESULT RZCardProfileGet(CardProfileBuffer* Val);                     /* 115 */
RZAPI RZRESULT RZCommunicationsQualityGet(CommunicationsQualityBuffer* Val); /* 116 */
RZAPI RZRESULT RZScaleThresholdGet(ScaleThresholdBuffer* Val);               /* 117 */
RZAPI RZRESULT RZAuthenticationAlgorithmGet(AuthenticationAlgorithmBuffer* Val); /* 118 */
RZAPI RZRESULT RZDefaultKeysSet(const KeyInfoBuffer* Val);                   /* 119 */

/* ---- Scan and access point name --------------------------------------- */

RZAPI RZRESULT RZScanAPGet(uint32_t* Num);                                /* 120 */
RZAPI RZRESULT RZScanAPResultGet(ScanResultBuffer* Val, uint32_t Num);    /* 121 */
RZAPI RZRESULT RZScanNetworkGet(uint32_t* Num);                           /* 122 */
RZAPI RZRESULT RZScanNetworkResultGet(ScanResultBuffer* Val, uint32_t Num); /* 123 */

/* ---- Profiles: handles are profile numbers 1 to 14; 15 the active one - */

RZAPI RZRESULT RZInitializeProfiles(void);                                  /* 135 */
RZAPI RZRESULT RZCurrentProfileNumberGet(uint32_t* Val);                    /* 136 */
RZAPI RZRESULT RZFirstProfileHandleGet(uint32_t* Val);                      /* 137 */
RZAPI RZRESULT RZNextProfileHandleGet(uint32_t Cur, uint32_t* Val);         /* 138 */
RZAPI RZRESULT RZConfigNameGet(uint32_t Cur, RZCHAR* Val, uint32_t* Size);  /* 139 */
RZAPI RZRESULT RZProfileIns(uint32_t* Val);                                 /* 140 */
RZAPI RZRESULT RZProfileDel(uint32_t Cur);                                  /* 141 */
RZAPI RZRESULT RZActiveProfileGet(uint32_t* Val);                           /* 142 */
RZAPI RZRESULT RZActiveProfileSet(uint32_t* Val);                           /* 143 */
RZAPI RZRESULT RZCurrentProfileGet(uint32_t Cur);                           /* 144 */
RZAPI RZRESULT RZCurrentProfileSet(void);                                   /* 145 */
RZAPI RZRESULT RZCurrentProfileNameGet(RZCHAR* Val, uint32_t* Size);        /* 146 */
RZAPI RZRESULT RZCurrentProfileNameSet(const RZCHAR* Val, uint32_t Size);   /* 147 */
RZAPI RZRESULT RZCurrentProfileSSIDGet(RZCHAR* Val, uint32_t* Size);        /* 148 */
RZAPI RZRESULT RZCurrentProfileSSIDSet(const RZCHAR* Val, uint32_t Size);   /* 149 */
RZAPI RZRESULT RZCurrentProfileOwnNameGet(RZCHAR* Val, uint32_t* Size);     /* 150 */
RZAPI RZRESULT RZCurrentProfileOwnNameSet(const RZCHAR* Val, uint32_t Size); /* 151 */
RZAPI RZRESULT RZCurrentProfileDesiredSSIDGet(RZCHAR* Val, uint32_t* Size); /* 152 */
RZAPI RZRESULT RZCurrentProfileDesiredSSIDSet(const RZCHAR* Val, uint32_t Size); /* 153 */
RZAPI RZRESULT RZCurrentProfileEncryptedGet(RZCHAR* Val, uint32_t* Size);   /* 154 */
RZAPI RZRESULT RZCurrentProfileEncryptedSet(const RZCHAR* Val, uint32_t Size); /* 155 */
RZAPI RZRESULT RZCurrentProfileEncryptionGet(KeyBuffer* Val);               /* 156 */
RZAPI RZRESULT RZCurrentProfileEncryptionSet(const KeyBuffer* Val);         /* 157 */
RZAPI RZRESULT RZCurrentProfilePortTypeGet(int32_t* Val);                   /* 158 */
RZAPI RZRESULT RZCurrentProfilePortTypeSet(int32_t Val);                    /* 159 */
RZAPI RZRESULT RZCurrentProfileChannelGet(int32_t* Val);                    /* 160 */
RZAPI RZRESULT RZCurrentProfileChannelSet(int32_t Val);                     /* 161 */
RZAPI RZRESULT RZCurrentProfilePMEnabledGet(int32_t* Val);                  /* 162 */
RZAPI RZRESULT RZCurrentProfilePMEnabledSet(int32_t Val);                   /* 163 */
RZAPI RZRESULT RZCurrentProfileRadioStatusGet(int32_t* Val);                /* 164 */
RZAPI RZRESULT RZCurrentProfileRadioStatusSet(int32_t Val);                 /* 165 */
RZAPI RZRESULT RZCurrentProfileCreateIBSSGet(int32_t* Val);                 /* 166 */
RZAPI RZRESULT RZCurrentProfileCreateIBSSSet(int32_t Val);                  /* 167 */
RZAPI RZRESULT RZREGIdentityGet(IdentityBuffer* Val);                       /* 168 */
RZAPI RZRESULT RZCurrentProfileNetworkTypeGet(int32_t* Val);                /* 170 */
RZAPI RZRESULT RZCurrentProfileNetworkTypeSet(int32_t Val);                 /* 171 */
RZAPI RZRESULT RZCurrentProfileEncryptionEnabledGet(int32_t* Val);          /* 172 */
RZAPI RZRESULT RZCurrentProfileEncryptionEnabledSet(int32_t Val);           /* 173 */
RZAPI RZRESULT RZCurrentProfileEncryptionActiveKeyGet(int32_t* Val);        /* 174 */
RZAPI RZRESULT RZCurrentProfileEncryptionActiveKeySet(int32_t Val);         /* 175 */
/* 176: the key comes back as "*" characters; key text never leaves the library. */
RZAPI RZRESULT RZCurrentProfileEncryptionKeyGet(uint32_t KeyNum, uint32_t* AscHex, char* KeyVal,
                                                uint32_t* KeyLen);
/* 177 */
RZAPI RZRESULT RZCurrentProfileEncryptionKeySet(uint32_t KeyNum, uint32_t AscHex, const char* KeyVal,
                                                uint32_t KeyLen);
RZAPI RZRESULT RZCurrentProfileTCPIPBehaviorGet(int32_t* Val);              /* 178 */
RZAPI RZRESULT RZCurrentProfileTCPIPBehaviorSet(int32_t Val);               /* 179 */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* RZAPI_H */
