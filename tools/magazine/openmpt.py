"""Loads tracker modules with libopenmpt through ctypes: the player the reader uses.

Used to check the demo tunes: that they load, how long they play, their titles,
and what their audio looks like when rendered.
"""

import ctypes
import ctypes.util

import numpy as np

LIBRARY_NAME = "libopenmpt.so.0"
RENDER_RATE = 44100
RENDER_BLOCK = 4096

_LOG_FUNC = ctypes.CFUNCTYPE(None, ctypes.c_char_p, ctypes.c_void_p)
_ERROR_FUNC = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_int, ctypes.c_void_p)


def _load_library():
    library = ctypes.CDLL(LIBRARY_NAME)
    library.openmpt_module_create_from_memory2.restype = ctypes.c_void_p
    library.openmpt_module_create_from_memory2.argtypes = [
        ctypes.c_void_p, ctypes.c_size_t, _LOG_FUNC, ctypes.c_void_p, _ERROR_FUNC, ctypes.c_void_p,
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_char_p), ctypes.c_void_p]
    library.openmpt_module_destroy.argtypes = [ctypes.c_void_p]
    library.openmpt_module_get_duration_seconds.restype = ctypes.c_double
    library.openmpt_module_get_duration_seconds.argtypes = [ctypes.c_void_p]
    # Strings from libopenmpt must go back to openmpt_free_string, so they are
    # taken as raw pointers rather than converted by ctypes.
    library.openmpt_module_get_metadata.restype = ctypes.c_void_p
    library.openmpt_module_get_metadata.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    library.openmpt_free_string.argtypes = [ctypes.c_void_p]
    library.openmpt_module_get_num_channels.restype = ctypes.c_int32
    library.openmpt_module_get_num_channels.argtypes = [ctypes.c_void_p]
    library.openmpt_module_read_interleaved_float_stereo.restype = ctypes.c_size_t
    library.openmpt_module_read_interleaved_float_stereo.argtypes = [
        ctypes.c_void_p, ctypes.c_int32, ctypes.c_size_t, ctypes.POINTER(ctypes.c_float)]
    return library


_library = None


def library():
    global _library
    if _library is None:
        _library = _load_library()
    return _library


class ModuleError(Exception):
    pass


class Module:
    """One loaded module; use it in a with-block so the native object is released."""

    def __init__(self, data):
        lib = library()
        self.log = []
        self._log_callback = _LOG_FUNC(lambda message, user: self.log.append(message.decode("utf-8", "replace")))
        # Errors are reported through the returned error code, not the callback.
        self._error_callback = _ERROR_FUNC(lambda error, user: 0)
        self._data = ctypes.create_string_buffer(bytes(data), len(data))
        error = ctypes.c_int(0)
        message = ctypes.c_char_p()
        self._handle = lib.openmpt_module_create_from_memory2(
            self._data, len(data), self._log_callback, None, self._error_callback, None,
            ctypes.byref(error), ctypes.byref(message), None)
        if not self._handle:
            text = message.value.decode("utf-8", "replace") if message.value else f"error {error.value}"
            raise ModuleError(text)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self._handle:
            library().openmpt_module_destroy(self._handle)
            self._handle = None

    def duration(self):
        return library().openmpt_module_get_duration_seconds(self._handle)

    def metadata(self, key):
        pointer = library().openmpt_module_get_metadata(self._handle, key.encode("ascii"))
        if not pointer:
            return ""
        try:
            return ctypes.string_at(pointer).decode("utf-8", "replace")
        finally:
            library().openmpt_free_string(pointer)

    def channels(self):
        return library().openmpt_module_get_num_channels(self._handle)

    def render(self, rate=RENDER_RATE):
        """The whole song as float stereo frames, shape (frames, 2)."""
        blocks = []
        buffer = (ctypes.c_float * (RENDER_BLOCK * 2))()
        while True:
            frames = library().openmpt_module_read_interleaved_float_stereo(self._handle, rate, RENDER_BLOCK, buffer)
            if frames == 0:
                break
            blocks.append(np.ctypeslib.as_array(buffer)[:frames * 2].copy())
        audio = np.concatenate(blocks) if blocks else np.zeros(0, dtype=np.float32)
        return audio.reshape(-1, 2)


def load_file(path):
    with open(path, "rb") as file:
        return Module(file.read())
