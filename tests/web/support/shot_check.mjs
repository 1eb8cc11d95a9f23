// Judges a screenshot as tests/e2e/client/shot_check.cpp judges the desktop's: not blank (many
// distinct colours over the whole picture) and something drawn in each named region (a spread of
// dark and light pixels, not one flat colour). Regions are [x0, y0, x1, y1] fractions of the width
// and height from the top-left corner. Returns the failures, empty when the picture passes.
import { inflateSync } from "node:zlib";

const MIN_COLOURS = 24;  // quantised to 5 bits a channel
const MIN_CONTRAST = 60;  // luminance between the darkest and lightest 0.5 %
const MIN_INK = 0.004;  // share of pixels far from the region's main colour

/// The RGB pixels of an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium's screenshots are).
export function decodePng(png) {
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`unsupported PNG (depth ${depth}, colour ${colour})`);
    } else if (type === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, da = Math.abs(e - a), db = Math.abs(e - b), dc = Math.abs(e - c);
        p = da <= db && da <= dc ? a : db <= dc ? b : c;
      }
      out[i] = (line[i] + p) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) rows.copy(rgb, i * 3, i * channels, i * channels + 3);
  return { width, height, rgb };
}

const luminance = (rgb, i) => 0.299 * rgb[i] + 0.587 * rgb[i + 1] + 0.114 * rgb[i + 2];

export function judgeShot(png, regions = []) {
  const { width, height, rgb } = decodePng(png);
  const failures = [];
  const colours = new Set();
  for (let i = 0; i < rgb.length; i += 3) colours.add(((rgb[i] >> 3) << 10) | ((rgb[i + 1] >> 3) << 5) | (rgb[i + 2] >> 3));
  if (colours.size < MIN_COLOURS) failures.push(`only ${colours.size} distinct colours: blank`);
  for (const [fx0, fy0, fx1, fy1] of regions) {
    const histogram = new Array(256).fill(0);
    const lum = [];
    for (let y = Math.floor(fy0 * height); y < Math.min(height, Math.floor(fy1 * height)); ++y)
      for (let x = Math.floor(fx0 * width); x < Math.min(width, Math.floor(fx1 * width)); ++x) {
        const l = luminance(rgb, (y * width + x) * 3);
        lum.push(l);
        ++histogram[Math.min(255, Math.floor(l))];
      }
    const where = `region ${fx0} ${fy0} ${fx1} ${fy1}`;
    if (lum.length === 0) {
      failures.push(`${where} is empty`);
      continue;
    }
    const mode = histogram.indexOf(Math.max(...histogram));
    const ink = lum.filter((l) => Math.abs(l - mode) > 60).length / lum.length;
    const edge = Math.floor(lum.length * 0.005);
    let lo = 0, hi = 255;
    for (let i = 0, seen = 0; i < 256; ++i) if ((seen += histogram[i]) <= edge) lo = i;
    for (let i = 255, seen = 0; i >= 0; --i) if ((seen += histogram[i]) <= edge) hi = i;
    if (hi - lo < MIN_CONTRAST || ink < MIN_INK)
      failures.push(`${where}: nothing drawn (contrast ${hi - lo}, ink ${(ink * 100).toFixed(1)} %)`);
  }
  return failures;
}
