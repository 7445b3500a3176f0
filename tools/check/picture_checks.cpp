/*
 * Decodes one picture into its size, turning an exception into the job's error text.
 */
#include "tools/check/picture_checks.h"

#include <exception>
#include <new>

#include "platform/ui/picture_loader.h"

namespace check {

void DecodePicture(const platform::MagazineSource& magazine, PictureJob& job) {
  try {
    const platform::Bitmap picture = ui::LoadPictureFile(magazine, job.path);
    job.width = picture.width;
    job.height = picture.height;
  } catch (const std::bad_alloc&) {
    // This handler must precede the general one, which would also catch std::bad_alloc.
    job.error = "Out of memory while decoding the picture";
  } catch (const std::exception& e) {
    job.error = e.what();
  }
}

}  // namespace check
