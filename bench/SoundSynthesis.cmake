# The sound synthesis, built from its sources so the benchmark needs only WrenCore.
set(wren_bench_sound_srcs)
foreach(type DrumVoices MiniReverb MusicGenerator SoundGenerator Soundscape SynthVoice)
    list(APPEND wren_bench_sound_srcs ${PROJECT_SOURCE_DIR}/Wrenfold/Features/Focus/Sound/${type}.cpp)
endforeach()
wren_add_benchmark(SoundSynthesisBench ${CMAKE_CURRENT_SOURCE_DIR}/SoundSynthesisBench.cpp ${wren_bench_sound_srcs})
target_include_directories(SoundSynthesisBench PRIVATE ${PROJECT_SOURCE_DIR}/Wrenfold)
