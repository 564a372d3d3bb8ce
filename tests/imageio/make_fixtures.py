#!/usr/bin/env python3
"""Writes small pictures of every kind the general reader reads into FOLDER, each with the
colours a reader must give (NAME.rgb: "WIDTH HEIGHT FORMAT\\n" then 8-bit RGB rows), and
FOLDER/list.txt naming them.

The expected colours are worked out here from the samples written, with the reader's rules
(alpha over white, 16-bit and odd maxima to the nearest 8-bit value, narrow bit-field channels
widened by repeating their bits), or taken from the Python imaging library's own decoding where
the file is lossy (JPEG, lossy WebP) or written by it. Every file is also opened by that library,
so that no fixture is one only our reader would read.
"""
import io
import struct
import subprocess
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageOps

W, H = 13, 7
out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
names = []


def save(name, data, expected, fmt, pil_check=True, tolerance=0):
    """expected: list of H rows of W (r, g, b); tolerance: the largest difference allowed."""
    (out / name).write_bytes(data)
    h, w = len(expected), len(expected[0])
    raw = bytes(c for row in expected for px in row for c in px)
    (out / (name + ".rgb")).write_bytes(f"{w} {h} {fmt} {tolerance}\n".encode() + raw)
    if pil_check:
        with Image.open(io.BytesIO(data)) as im:
            im = ImageOps.exif_transpose(im)
            assert im.size == (w, h), (name, im.size)
    names.append(name)


def over_white8(c, a):
    return 255 - ((255 - c) * a + 127) // 255


def narrow16(v):
    return (v + 128) // 257


def over_white16(c, a):
    if a == 65535:
        return narrow16(c)
    d = 65535 * 257
    return 255 - ((65535 - c) * a + d // 2) // d


def sample(x, y, k, bits):
    return ((x * 37 + y * 91 + k * 53) * 2654435761 >> 7) % (1 << bits)


# ---- PNG, written here chunk by chunk: every colour type and depth, tRNS, Adam7, gAMA, iCCP.
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def pack_row(values, bits):
    if bits == 16:
        return b"".join(struct.pack(">H", v) for v in values)
    if bits == 8:
        return bytes(values)
    per = 8 // bits
    row = bytearray()
    for i in range(0, len(values), per):
        byte = 0
        for j, v in enumerate(values[i:i + per]):
            byte |= v << (8 - bits * (j + 1))
        row.append(byte)
    return bytes(row)


def png(colour, bits, grid, plte=None, trns=None, interlace=False, extra=b""):
    """grid: H rows of W tuples of samples."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = bytearray()
    if interlace:
        for x0, y0, dx, dy in ADAM7:
            xs = range(x0, W, dx)
            for y in range(y0, H, dy):
                if len(xs):
                    raw += b"\0" + pack_row([s for x in xs for s in grid[y][x]], bits)
    else:
        for y in range(H):
            raw += b"\0" + pack_row([s for x in range(W) for s in grid[y][x]], bits)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, bits, colour, 0, 0, int(interlace)))
    data += extra
    if plte:
        data += chunk(b"PLTE", bytes(c for rgb in plte for c in rgb))
    if trns is not None:
        data += chunk(b"tRNS", trns)
    data += chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")
    return data


def grey_to8(v, bits):
    return narrow16(v) if bits == 16 else v * 255 // ((1 << bits) - 1)


for bits in (1, 2, 4, 8, 16):
    grid = [[(sample(x, y, 0, bits),) for x in range(W)] for y in range(H)]
    exp = [[(grey_to8(s[0], bits),) * 3 for s in row] for row in grid]
    save(f"grey{bits}.png", png(0, bits, grid), exp, "png")
    key = grid[1][2][0]
    exp_t = [[(255, 255, 255) if s[0] == key else (grey_to8(s[0], bits),) * 3 for s in row] for row in grid]
    save(f"grey{bits}-trns.png", png(0, bits, grid, trns=struct.pack(">H", key)), exp_t, "png")
for bits in (8, 16):
    grid = [[tuple(sample(x, y, k, bits) for k in range(3)) for x in range(W)] for y in range(H)]
    conv = (lambda v: v) if bits == 8 else narrow16
    exp = [[tuple(conv(v) for v in s) for s in row] for row in grid]
    save(f"rgb{bits}.png", png(2, bits, grid), exp, "png")
    save(f"rgb{bits}-adam7.png", png(2, bits, grid, interlace=True), exp, "png")
    key = grid[3][4]
    grid[5][6] = key
    exp_t = [[(255, 255, 255) if s == key else tuple(conv(v) for v in s) for s in row] for row in grid]
    save(f"rgb{bits}-trns.png", png(2, bits, grid, trns=b"".join(struct.pack(">H", v) for v in key)), exp_t, "png")
    ga = [[(sample(x, y, 0, bits), sample(x, y, 3, bits)) for x in range(W)] for y in range(H)]
    ow = over_white8 if bits == 8 else over_white16
    full = 255 if bits == 8 else 65535
    ga[0][0] = (ga[0][0][0], full)
    save(f"greyalpha{bits}.png", png(4, bits, ga), [[(ow(g, a),) * 3 for g, a in row] for row in ga], "png")
    rgba = [[tuple(sample(x, y, k, bits) for k in range(4)) for x in range(W)] for y in range(H)]
    rgba[1][1] = rgba[1][1][:3] + (full,)
    rgba[2][2] = rgba[2][2][:3] + (0,)
    exp = [[tuple(ow(c, p[3]) for c in p[:3]) for p in row] for row in rgba]
    save(f"rgba{bits}.png", png(6, bits, rgba), exp, "png")
    save(f"rgba{bits}-adam7.png", png(6, bits, rgba, interlace=True), exp, "png")
for bits in (1, 2, 4, 8):
    count = min(1 << bits, 40)
    plte = [(i * 6 % 256, 255 - i * 5, i * i % 256) for i in range(count)]
    grid = [[(sample(x, y, 0, bits) % count,) for x in range(W)] for y in range(H)]
    save(f"palette{bits}.png", png(3, bits, grid, plte), [[plte[s[0]] for s in row] for row in grid], "png")
    alphas = bytes((i * 97) % 256 for i in range(count - 1))  # the last entry stays opaque
    exp = [[tuple(over_white8(c, alphas[s[0]] if s[0] < len(alphas) else 255) for c in plte[s[0]]) for s in row] for row in grid]
    save(f"palette{bits}-trns.png", png(3, bits, grid, plte, trns=alphas), exp, "png")
# A gamma and a colour profile change no sample.
rgb8 = [[tuple(sample(x, y, k, 8) for k in range(3)) for x in range(W)] for y in range(H)]
icc = chunk(b"iCCP", b"fake\0\0" + zlib.compress(b"not really a profile" * 4))
save("gamma-icc.png", png(2, 8, rgb8, extra=chunk(b"gAMA", struct.pack(">I", 100000)) + icc), rgb8, "png")


# ---- Bitmaps, written here: every variant.
def bmp(bits, rows, header=40, compression=0, palette=None, masks=None, top_down=False, core=False, data=None):
    """rows: bottom-up unless top_down, each already packed to bytes without padding."""
    if data is None:
        data = b"".join(r + b"\0" * (-len(r) % 4) for r in rows)
    pal = b""
    if palette:
        pal = b"".join(bytes((b, g, r)) + (b"" if core else b"\0") for r, g, b in palette)
    height = -H if top_down else H
    if core:
        info = struct.pack("<IHHHH", 12, W, H, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, W, height, 1, bits, compression, len(data), 2835, 2835,
                           len(palette) if palette else 0, 0)
        if header >= 52:
            m = list(masks or (0, 0, 0, 0)) + [0] * 4
            info += struct.pack("<IIII", *m[:4])[: header - 40] if header >= 56 else struct.pack("<III", *m[:3])
            info += b"\0" * (header - len(info))
    extra = b""
    if masks and header == 40:
        extra = struct.pack("<" + "I" * len(masks), *masks)
    offset = 14 + len(info) + len(extra) + len(pal)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + extra + pal + data


def replicate(v, n):
    out, at = v << (8 - n), 8 - n
    while at > 0:
        at -= n
        out |= v << at if at >= 0 else v >> -at
    return out & 255


def packed_bits(values, bits):
    return pack_row(values, bits)


grid = [[tuple(sample(x, y, k, 8) for k in range(3)) for x in range(W)] for y in range(H)]
for bits in (1, 4, 8):
    count = min(1 << bits, 12)
    pal = [(i * 20, 200 - i * 15, (i * 77) % 256) for i in range(count)]
    idx = [[sample(x, y, 1, 8) % count for x in range(W)] for y in range(H)]
    rows = [packed_bits(idx[y], bits) for y in reversed(range(H))]
    save(f"palette{bits}.bmp", bmp(bits, rows, palette=pal), [[pal[i] for i in r] for r in idx], "bmp")
    if bits == 8:
        save("palette8-os2.bmp", bmp(8, rows, palette=pal, core=True), [[pal[i] for i in r] for r in idx], "bmp")


def rle8(idx):
    data = bytearray()
    for y in reversed(range(H)):
        row, x = idx[y], 0
        while x < W:
            run = 1
            while x + run < W and row[x + run] == row[x] and run < 255:
                run += 1
            data += bytes((run, row[x]))
            x += run
        data += b"\0\0"
    return bytes(data + b"\0\1")


def rle4(idx):
    data = bytearray()
    for y in reversed(range(H)):
        row = idx[y]
        # absolute runs of 4 pixels, then encoded pairs for the rest
        x = 0
        while x + 4 <= W:
            data += bytes((0, 4, row[x] << 4 | row[x + 1], row[x + 2] << 4 | row[x + 3]))
            x += 4
        while x < W:
            n = min(2, W - x)
            hi, lo = row[x], row[x + 1] if n == 2 else 0
            data += bytes((n, hi << 4 | lo))
            x += n
        data += b"\0\0"
    return bytes(data + b"\0\1")


pal = [(i * 20, 200 - i * 15, (i * 77) % 256) for i in range(12)]
idx = [[(x // 3 + y) % 12 for x in range(W)] for y in range(H)]
save("rle8.bmp", bmp(8, None, compression=1, palette=pal, data=rle8(idx)), [[pal[i] for i in r] for r in idx], "bmp")
save("rle4.bmp", bmp(4, None, compression=2, palette=pal, data=rle4(idx)), [[pal[i] for i in r] for r in idx], "bmp")
rows24 = [bytes(c for r, g, b in grid[y] for c in (b, g, r)) for y in reversed(range(H))]
save("rgb24.bmp", bmp(24, rows24), grid, "bmp")
save("rgb24-topdown.bmp", bmp(24, list(reversed(rows24)), top_down=True), grid, "bmp")
save("rgb24-v4.bmp", bmp(24, rows24, header=108), grid, "bmp")
save("rgb24-v5.bmp", bmp(24, rows24, header=124), grid, "bmp")
rows32 = [bytes(c for r, g, b in grid[y] for c in (b, g, r, 0x5A)) for y in reversed(range(H))]
save("rgb32.bmp", bmp(32, rows32), grid, "bmp")
save("rgb32-fields.bmp", bmp(32, rows32, compression=3, masks=(0xFF0000, 0xFF00, 0xFF)), grid, "bmp")
alpha = [[sample(x, y, 5, 8) for x in range(W)] for y in range(H)]
rows32a = [bytes(c for (r, g, b), a in zip(grid[y], alpha[y]) for c in (b, g, r, a)) for y in reversed(range(H))]
exp = [[tuple(over_white8(c, a) for c in p) for p, a in zip(grid[y], alpha[y])] for y in range(H)]
save("rgba32-v5.bmp", bmp(32, rows32a, header=124, compression=3, masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000)), exp, "bmp")
for name, masks in (("rgb555", None), ("rgb565", (0xF800, 0x07E0, 0x001F)), ("rgb444", (0x0F00, 0x00F0, 0x000F))):
    m = masks or (0x7C00, 0x03E0, 0x001F)
    words = [[sample(x, y, 2, 16) & (m[0] | m[1] | m[2]) for x in range(W)] for y in range(H)]
    words[0][0] = m[0] | m[1] | m[2]  # white
    rows16 = [b"".join(struct.pack("<H", v) for v in words[y]) for y in reversed(range(H))]

    def channel(v, mask):
        shift = (mask & -mask).bit_length() - 1
        n = mask.bit_length() - shift
        return replicate((v & mask) >> shift, n)

    exp = [[tuple(channel(v, mk) for mk in m) for v in row] for row in words]
    data = bmp(16, rows16, compression=3 if masks else 0, masks=masks)
    save(f"{name}.bmp", data, exp, "bmp", pil_check=name != "rgb444")  # a layout PIL does not read


# ---- Formats the imaging library writes.
def pil_bytes(im, fmt, **options):
    buf = io.BytesIO()
    im.save(buf, fmt, **options)
    return buf.getvalue()


def rgb_of(im):
    im = im.convert("RGBA") if im.mode in ("RGBA", "LA", "P", "PA") or "transparency" in im.info else im.convert("RGB")
    px = im.load()
    if im.mode == "RGBA":
        return [[tuple(over_white8(c, px[x, y][3]) for c in px[x, y][:3]) for x in range(im.width)] for y in range(im.height)]
    return [[px[x, y] for x in range(im.width)] for y in range(im.height)]


def decoded(data):
    with Image.open(io.BytesIO(data)) as im:
        im.load()
        return rgb_of(ImageOps.exif_transpose(im))


photo = Image.new("RGB", (W * 3, H * 3))
photo.putdata([((x * 9) % 256, (y * 13) % 256, ((x ^ y) * 7) % 256) for y in range(H * 3) for x in range(W * 3)])
small = photo.resize((W, H))
rgba = small.convert("RGBA")
rgba.putalpha(Image.new("L", (W, H)))
rgba.putdata([p[:3] + ((i * 37) % 256,) for i, p in enumerate(rgba.getdata())])
for name, opts in (("baseline", {}), ("progressive", {"progressive": True}), ("q20-444", {"quality": 20, "subsampling": 0})):
    data = pil_bytes(photo, "JPEG", **opts)
    save(f"{name}.jpg", data, decoded(data), "jpeg")
data = pil_bytes(photo.convert("L"), "JPEG")
save("grey.jpg", data, decoded(data), "jpeg")
# CMYK as nearly every CMYK JPEG is (Adobe, inks inverted), in flat inks where the imaging
# library's conversion to RGB and ours (multiplicative) agree up to the lossy coding's noise.
inks = Image.new("CMYK", (W, H))
inks.putdata([((255, 0, 0, 0), (0, 0, 0, 0), (0, 255, 0, 0), (0, 0, 255, 0), (0, 0, 0, 255))[(x // 3 + y) % 5]
              for y in range(H) for x in range(W)])
data = pil_bytes(inks, "JPEG", quality=100, subsampling=0)
save("cmyk.jpg", data, decoded(data), "jpeg", tolerance=6)
# Arithmetic coding, which the imaging library does not write: the standard JPEG tool does.
ppm = out / "photo.ppm.tmp"
photo.save(ppm, "PPM")
data = subprocess.run(["cjpeg", "-arithmetic", str(ppm)], check=True, capture_output=True).stdout
ppm.unlink()
save("arithmetic.jpg", data, decoded(data), "jpeg")
exif = Image.Exif()
exif[0x0112] = 6
data = pil_bytes(photo, "JPEG", exif=exif.tobytes())
save("rotated.jpg", data, decoded(data), "jpeg")
data = pil_bytes(small, "GIF")
save("small.gif", data, decoded(data), "gif")
pal = small.convert("P", palette=Image.ADAPTIVE, colors=16)
pal.info["transparency"] = 3
data = pil_bytes(pal, "GIF", transparency=3, interlace=True)
save("transparent.gif", data, decoded(data), "gif")
for name, im, opts in (("rgb", small, {}), ("lzw", small, {"compression": "tiff_lzw"}),
                       ("deflate", small, {"compression": "tiff_adobe_deflate"}), ("grey", small.convert("L"), {}),
                       ("rgba", rgba, {}), ("palette", pal.convert("RGB").convert("P"), {})):
    data = pil_bytes(im, "TIFF", **opts)
    save(f"{name}.tiff", data, decoded(data), "tiff")
grey16 = Image.new("I;16", (W, H))
values = [sample(x, y, 4, 16) for y in range(H) for x in range(W)]
grey16.putdata(values)
data = pil_bytes(grey16, "TIFF")
# libtiff's RGBA interface narrows 16-bit samples by a rounding of its own: one step at most.
save("grey16.tiff", data, [[(narrow16(values[y * W + x]),) * 3 for x in range(W)] for y in range(H)], "tiff",
     tolerance=1)
for name, im, opts in (("lossless", small, {"lossless": True}), ("lossless-alpha", rgba, {"lossless": True}),
                       ("lossy", photo, {"quality": 70}), ("lossy-alpha", rgba, {"quality": 70})):
    data = pil_bytes(im, "WEBP", **opts)
    save(f"{name}.webp", data, decoded(data), "webp")
for name, im, fmt in (("raw.ppm", small, "ppm"), ("raw.pgm", small.convert("L"), "pgm"), ("raw.pbm", small.convert("1"), "pbm")):
    data = pil_bytes(im, "PPM")
    save(name, data, decoded(data), fmt)
# Plain (text) any-maps with comments and odd maxima, written here.
text = "P3\n# a comment\n%d %d\n1000\n" % (W, H)
vals = [[tuple(sample(x, y, k, 16) % 1001 for k in range(3)) for x in range(W)] for y in range(H)]
text += "\n".join(" ".join("%d %d %d" % p for p in row) for row in vals) + "\n"


def scale(v, m):
    q, r = divmod(v * 510 + m, 2 * m)
    return q - 1 if r == 0 and q % 2 else q


save("plain.ppm", text.encode(), [[tuple(scale(v, 1000) for v in p) for p in row] for row in vals], "ppm")
bitsgrid = [[sample(x, y, 6, 1) for x in range(W)] for y in range(H)]
text = "P1\n%d %d\n" % (W, H) + "\n".join("".join(str(b) for b in row) for row in bitsgrid) + "\n"
save("plain.pbm", text.encode(), [[(0, 0, 0) if b else (255, 255, 255) for b in row] for row in bitsgrid], "pbm")

(out / "list.txt").write_text("\n".join(names) + "\n")
