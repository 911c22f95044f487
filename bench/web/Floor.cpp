// The floor under the web version's first frame: a page made by the same
// toolchain that loads the same font data, reads the face as the program
// does, and shows one picture of the main window's size, and nothing else.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <vector>

EM_JS(void, floor_show, (const uint32_t* pixels, int width, int height), {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.style.position = 'absolute';
  canvas.style.left = '328px';
  canvas.style.top = '249px';
  canvas.style.display = 'none';
  (Module['screen'] || document.body).appendChild(canvas);
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
  canvas.style.display = 'block';
});

int main()
{
    constexpr int WIDTH = 367;
    constexpr int HEIGHT = 270;
    std::vector<char> face;
    if (std::FILE* file = std::fopen("/fonts/LiberationSans-Bold.ttf", "rb")) {
        char block[4096];
        for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
            face.insert(face.end(), block, block + got);
        std::fclose(file);
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT, face.empty() ? 0xFF0000FFu : 0xFFC0C0C0u);
    floor_show(pixels.data(), WIDTH, HEIGHT);
}
