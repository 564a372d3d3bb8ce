#pragma once
/* The boundary between the programs and the picture codec built on Qt's image I/O. Plain C
 * types only: `kav` carries its own C++ run-time and loads the codec as a module built against
 * Qt's shared one, so no C++ object, exception or memory to free ever crosses this line. The
 * caller owns every buffer; the codec writes into the room the caller's sinks give it. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KAV_PICTURE_CODEC_VERSION 1u
/* The one symbol the module exports: const struct KavPictureCodec* kav_picture_codec(void). */
#define KAV_PICTURE_CODEC_ENTRY "kav_picture_codec"

enum KavPictureOutcome {
    KAV_PICTURE_OK = 0,
    KAV_PICTURE_UNKNOWN_FORMAT = 1, /* no reader knows these bytes */
    KAV_PICTURE_TOO_LARGE = 2,      /* above the pixel cap; width and height say how large */
    KAV_PICTURE_DAMAGED = 3,        /* the reader failed while decoding */
    KAV_PICTURE_NO_MEMORY = 4,      /* the sink had no room for the pixels */
    KAV_PICTURE_CANNOT_WRITE = 5    /* the writer failed, or its sink refused the bytes */
};

/* What one call found out. */
struct KavPictureHeader {
    int32_t outcome; /* a KavPictureOutcome */
    int32_t width;   /* 0 when unknown */
    int32_t height;
    char format[16];  /* the reader's name of the format, lower case ("png"); "" if unknown */
    char detail[256]; /* the reader's or writer's own explanation (UTF-8); may be "" */
};

/* Where decoded pixels go: allocate is called at most once, with the picture's size, and gives
 * room for width x height colour values 0x00BBGGRR, row after row from the top, or null. */
struct KavPixelSink {
    void* context;
    uint32_t* (*allocate)(void* context, int32_t width, int32_t height);
};

/* Where encoded bytes go: write returns 0 when it could not take them all. */
struct KavByteSink {
    void* context;
    int (*write)(void* context, const uint8_t* bytes, size_t size);
};

struct KavPictureCodec {
    uint32_t version; /* KAV_PICTURE_CODEC_VERSION */
    /* The format and size the picture in bytes declares; nothing is decoded. hint, the format
     * the file's name suggests ("png"; "" for none), is tried first; the contents decide. */
    void (*probe)(const uint8_t* bytes, size_t size, const char* hint,
                  struct KavPictureHeader* header);
    /* Decodes the picture in bytes into sink: 8 bits a channel (wider channels rounded, alpha
     * composed over white). A picture of more than maxPixels pixels is refused from its header,
     * and the decoder may allocate no more than four bytes for each of maxPixels. */
    void (*read)(const uint8_t* bytes, size_t size, const char* hint, int64_t maxPixels,
                 struct KavPixelSink* sink, struct KavPictureHeader* header);
    /* Encodes width x height colour values 0x00BBGGRR, row after row, in format ("png"). */
    void (*write)(const uint32_t* pixels, int32_t width, int32_t height, const char* format,
                  struct KavByteSink* sink, struct KavPictureHeader* header);
    /* The formats that can be read (writable 0) or written (1), lower case and separated by
     * spaces, into buffer (cut to size, always ended by a zero when size > 0); returns the size
     * the whole list needs, its zero included. */
    size_t (*formats)(int writable, char* buffer, size_t size);
};

#ifdef __cplusplus
}
#endif
