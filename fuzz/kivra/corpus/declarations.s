.extern ext
.global start
.text @ 0x100
start: jmp ext
  jmp 0x20
.data vars
  .word -1
.bss
  .space 3
.local L
